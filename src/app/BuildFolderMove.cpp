#include "app/BuildFolderMove.h"

#include "settings/PortableRoot.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"
#include "store/FileError.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

const QString kStoreName = QStringLiteral("Canneds");
const QString kConfigName = QStringLiteral("configuration.ini");

QString in(const QString& dir, const QString& name) {
    return QDir::cleanPath(dir + QLatin1Char('/') + name);
}

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// A rename only: across disks it fails rather than copying, so a store is never left in two halves.
QString renamed(const QString& from, const QString& to) {
    std::error_code error;
    QDir().mkpath(QFileInfo(to).absolutePath());
    std::filesystem::rename(fsPath(from), fsPath(to), error);
    return error ? QString::fromLocal8Bit(error.message().c_str()) : QString();
}

bool isEmptyDir(const QString& dir) {
    return QDir(dir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The user's store when there is none yet (or only an empty folder), else a free name beside it.
QString storeTarget(const QString& dataDir) {
    const QString usual = in(dataDir, kStoreName);
    if (!QFileInfo::exists(usual) || (QFileInfo(usual).isDir() && isEmptyDir(usual) && QDir().rmdir(usual)))
        return usual;
    QString target = in(dataDir, kStoreName + QStringLiteral(" (build folder)"));
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = in(dataDir, kStoreName + QStringLiteral(" (build folder %1)").arg(n));
    return target;
}

// The moved settings name the store where it went (`movedTo`; empty when there was none to move: the
// user's default store then). A relative root, read against the build folder before, is written as the
// absolute folder it named.
void followStore(const QString& config, const QString& exeDir, const QString& movedTo) {
    try {
        settings::SettingsFile ini(config);
        const QString stored = settings::readText(ini, settings::SettingKey::StoreRoot);
        const QString root = settings::resolvedRoot(stored, exeDir);
        if (settings::samePath(root, in(exeDir, kStoreName)))
            settings::write(ini, settings::SettingKey::StoreRoot,
                            movedTo.isEmpty() ? movedTo : movedTo + '/');
        else if (root != stored)
            settings::write(ini, settings::SettingKey::StoreRoot, root);
    } catch (const store::FileError&) {
        // The settings stay as they were; the store has moved all the same, and the next start finds
        // the root gone and asks for it.
    }
}

void moveRecoveryFiles(const QString& from, const QString& to) {
    const QStringList names = QDir(from).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (!QFileInfo::exists(in(to, name)))
            (void)renamed(in(from, name), in(to, name));
    }
    QDir().rmdir(from);
}

} // namespace

bool isBuildFolder(const QString& exeDir) {
    return QFileInfo(in(exeDir, QStringLiteral("../CMakeCache.txt"))).isFile();
}

std::optional<StoreMove> moveOutOfBuildFolder(const AppPlaces& places) {
    std::optional<StoreMove> move;
    const QString store = in(places.exeDir, kStoreName);
    if (QFileInfo(store).isDir()) {
        const QString target = storeTarget(places.userDataDir);
        const QString reason = renamed(store, target);
        move = StoreMove{store, target, reason.isEmpty(), reason};
        if (!move->moved)
            return move;
    }
    const QString config = in(places.exeDir, kConfigName);
    const QString userConfig = in(places.userConfigDir, kConfigName);
    if (QFileInfo(config).isFile() && !QFileInfo::exists(userConfig) && renamed(config, userConfig).isEmpty())
        followStore(userConfig, places.exeDir, move ? move->to : QString());
    if (QFileInfo(in(places.exeDir, QStringLiteral("recovery"))).isDir())
        moveRecoveryFiles(in(places.exeDir, QStringLiteral("recovery")),
                          in(places.userStateDir, QStringLiteral("recovery")));
    return move;
}

QString storeMoveText(const StoreMove& move, const std::function<QString(settings::TextKey)>& textFor) {
    const QString from = QDir::toNativeSeparators(move.from);
    const QString to = QDir::toNativeSeparators(move.to);
    if (move.moved)
        return textFor(settings::TextKey::StoreMovedOutOfBuild).arg(from, to);
    return textFor(settings::TextKey::StoreLeftInBuild).arg(from, to, move.reason);
}
