#include "settings/Startup.h"

#include "settings/PortableRoot.h"
#include "store/StoreBounds.h"

#include <QDir>
#include <QFileInfo>

namespace settings {

namespace {

// An absolute root from an earlier start, inside the executable's folder or gone from a place that
// stands inside it now, is written back relative to that folder, once.
QString rootBesideExecutable(SettingsFile& settings, const QString& stored, const QString& baseDir) {
    QString root = stored;
    if (!QFileInfo(root).isDir()) {
        const QString found = movedRoot(root, baseDir);
        if (!found.isEmpty())
            root = found;
    }
    const QString relative = storedRootText(root, baseDir);
    if (relative != stored)
        write(settings, SettingKey::StoreRoot, relative);
    return root;
}

} // namespace

QString setupStoreRoot(SettingsFile& settings, const RootPlace& place) {
    QString stored = readText(settings, SettingKey::StoreRoot);
    if (!stored.endsWith(QDir::separator()) && !stored.endsWith(QLatin1Char('/'))) {
        write(settings, SettingKey::StoreRoot, stored + QDir::separator());
        stored = readText(settings, SettingKey::StoreRoot);
    }
    QString root = resolvedRoot(stored, place.baseDir);
    if (!place.baseDir.isEmpty() && !QDir::isRelativePath(stored))
        root = rootBesideExecutable(settings, stored, place.baseDir);
    // Only the default root is made: any other missing one may be on a disk that is not plugged in, and
    // an empty folder in its place would look like a store that lost its texts. No folder is made where
    // the root is no store (under a system folder, beside a link that loops).
    if (!QFileInfo(root).isDir() && samePath(root, place.defaultRoot) &&
        store::storeRootProblem(root) == store::RootProblem::None)
        QDir().mkdir(root);
    return root;
}

QString profileFolder() {
    const QString profile = qEnvironmentVariable("USERPROFILE");
    if (!profile.isEmpty())
        return profile;
    return qEnvironmentVariable("HOME");
}

QString probeLanguage(const QString& profileFolder) {
    const auto exists = [&](const char* folder) {
        return QFileInfo(profileFolder + QDir::separator() + QLatin1String(folder)).isDir();
    };
    // Tested before "Escritorio", so a profile holding both "Desktop" and "Escritorio" gives
    // "Français".
    if (exists("Bureau") || exists("Desktop"))
        return QStringLiteral("Français");
    if (exists("Escritorio"))
        return QStringLiteral("Espagnol");
    return QStringLiteral("Français");
}

QString desktopLanguage(const QLocale& desktop, const QStringList& sections) {
    // The catalogue names its own two languages in French.
    QStringList names;
    if (desktop.language() == QLocale::French)
        names << QStringLiteral("Français");
    if (desktop.language() == QLocale::Spanish)
        names << QStringLiteral("Espagnol");
    if (desktop.language() != QLocale::C && desktop.language() != QLocale::AnyLanguage)
        names << QLocale::languageToString(desktop.language()) << desktop.nativeLanguageName();
    // The names run outside, so their order decides, not the catalogue's: for German, a section
    // "German" wins over "Deutsch" wherever they stand. The section is returned in its own
    // spelling.
    for (const QString& name : names) {
        for (const QString& section : sections) {
            if (!name.isEmpty() && section.compare(name, Qt::CaseInsensitive) == 0)
                return section;
        }
    }
    return {};
}

QString firstRunLanguage(const QString& profileFolder, const QString& desktopChoice) {
    return desktopChoice.isEmpty() ? probeLanguage(profileFolder) : desktopChoice;
}

int readScale(SettingsFile& settings) {
    const int scale = readNumber(settings, SettingKey::Scale, 0);
    if (scale == 0)
        writeDefault(settings, SettingKey::Scale);
    return scale;
}

int readFontSize(SettingsFile& settings) {
    const int size = readNumber(settings, SettingKey::FontSize, 0);
    if (size == 0)
        writeDefault(settings, SettingKey::FontSize);
    return size;
}

WindowState readWindowState(const SettingsFile& settings, int currentHeight, int currentWidth) {
    WindowState state;
    state.maximized = readNumber(settings, SettingKey::Maximized) == 1;
    state.height = currentHeight;
    state.width = currentWidth;
    if (!state.maximized) {
        state.height = readNumber(settings, SettingKey::Height, currentHeight);
        state.width = readNumber(settings, SettingKey::Width, currentWidth);
    }
    return state;
}

} // namespace settings
