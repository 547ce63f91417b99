#include "app/AppLocations.h"

#include "app/BuildFolderMove.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#ifndef PARLOKEEPER_DATA_FROM_BIN
// Where langues.ini is installed, relative to the installed executable's folder. The build sets it
// from the install directories.
#define PARLOKEEPER_DATA_FROM_BIN "../share/parlokeeper"
#endif

namespace {

const QString configName = QStringLiteral("configuration.ini");
const QString languagesName = QStringLiteral("langues.ini");
const QString storeName = QStringLiteral("Canneds");

QString withSlash(QString dir) {
    if (!dir.endsWith('/'))
        dir += '/';
    return dir;
}

bool fileIn(const QString& dir, const QString& name) {
    return QFileInfo(withSlash(dir) + name).isFile();
}

// Permission bits do not tell the whole truth (root, read-only mounts, ACLs, Windows), so this
// creates a file and removes it again.
bool canCreateFileIn(const QString& dir) {
    QTemporaryFile probe(withSlash(dir) + QStringLiteral(".parlokeeper-probe-XXXXXX"));
    return probe.open();
}

} // namespace

AppLayout chooseAppLayout(const AppPlaces& places) {
    if (places.buildFolder)
        return AppLayout::Installed;
    if (fileIn(places.exeDir, configName))
        return AppLayout::Portable;
    // A writable folder without langues.ini holds an installed executable (root, a ~/.local prefix):
    // treating it as portable would look for langues.ini where none was installed.
    if (places.exeDirWritable && fileIn(places.exeDir, languagesName))
        return AppLayout::Portable;
    return AppLayout::Installed;
}

AppPaths appPathsFor(const AppPlaces& places) {
    if (chooseAppLayout(places) == AppLayout::Portable)
        return portablePaths(places.exeDir);

    QDir().mkpath(places.userConfigDir);
    QDir().mkpath(places.userDataDir);

    // A read-only copy that carries its own catalogue (a shared or mounted folder) still finds it.
    QString languages = withSlash(places.installedDataDir) + languagesName;
    if (!QFileInfo(languages).isFile() && fileIn(places.exeDir, languagesName))
        languages = withSlash(places.exeDir) + languagesName;

    // The journal stays out of the data folder that holds the store, which users copy and sync.
    return {withSlash(places.userConfigDir) + configName, languages,
            withSlash(places.userDataDir) + storeName + '/', withSlash(places.userStateDir) + "recovery/",
            withSlash(places.userDataDir) + "history/"};
}

QString userStateDir() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return withSlash(base) + QCoreApplication::applicationName();
#else
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
#endif
}

QString installedDataDirFor(const QString& exeDir) {
    return QDir::cleanPath(withSlash(exeDir) + QStringLiteral(PARLOKEEPER_DATA_FROM_BIN));
}

AppPaths chooseAppPaths(const QString& exeDir, std::optional<StoreMove>* move) {
    AppPlaces places;
    places.exeDir = exeDir;
    places.buildFolder = isBuildFolder(exeDir);
    // Probed only where it decides something, so an installed executable's folder is never touched.
    places.exeDirWritable = !places.buildFolder && !fileIn(exeDir, configName) &&
                            fileIn(exeDir, languagesName) && canCreateFileIn(exeDir);
#ifdef Q_OS_WIN
    // %APPDATA%\Parlokeeper for the settings (they roam with the user), the texts in the user's documents.
    places.userConfigDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    places.userDataDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                         QLatin1Char('/') + QCoreApplication::applicationName();
#else
    places.userConfigDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    places.userDataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#endif
    places.userStateDir = userStateDir();
    places.installedDataDir = installedDataDirFor(exeDir);
    if (places.buildFolder) {
        std::optional<StoreMove> moved = moveOutOfBuildFolder(places);
        const bool stays = moved && !moved->moved;
        if (move)
            *move = std::move(moved);
        if (stays)
            return portablePaths(exeDir);
    }
    return appPathsFor(places);
}
