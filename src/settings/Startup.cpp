#include "settings/Startup.h"

#include <QDir>
#include <QFileInfo>

namespace settings {

QString setupStoreRoot(SettingsFile& settings, const QString& defaultStoreRoot) {
    if (settings.readString(keys::StoreRoot).isEmpty())
        settings.writeString(keys::StoreRoot, defaultStoreRoot);
    QString root = settings.readString(keys::StoreRoot);
    if (!root.endsWith(QDir::separator()) && !root.endsWith(QLatin1Char('/'))) {
        settings.writeString(keys::StoreRoot, root + QDir::separator());
        root = settings.readString(keys::StoreRoot);
    }
    if (!QFileInfo(root).isDir())
        QDir().mkdir(root);
    return root;
}

QString readLastForum(const SettingsFile& settings) {
    return settings.readString(keys::LastForum);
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
    for (const QString& name : names) {
        for (const QString& section : sections) {
            if (!name.isEmpty() && section.compare(name, Qt::CaseInsensitive) == 0)
                return section;
        }
    }
    return {};
}

QString setupLanguage(SettingsFile& settings, const QString& profileFolder, const QString& desktopChoice) {
    if (settings.readString(keys::Language).isEmpty())
        settings.writeString(keys::Language,
                             desktopChoice.isEmpty() ? probeLanguage(profileFolder) : desktopChoice);
    return settings.readString(keys::Language);
}

void ensureScaleKey(SettingsFile& settings) {
    if (!settings.hasKey(keys::Scale))
        settings.writeString(keys::Scale, QStringLiteral("100"));
}

int readScale(SettingsFile& settings) {
    const int scale = settings.readInteger(keys::Scale, 0);
    if (scale == 0)
        settings.writeString(keys::Scale, QStringLiteral("100"));
    return scale;
}

int setupFontSize(SettingsFile& settings) {
    if (!settings.hasKey(keys::FontSize))
        settings.writeString(QStringLiteral("Fontsize"), QStringLiteral("8"));
    const int size = settings.readInteger(keys::FontSize, 0);
    if (size == 0)
        settings.writeString(keys::FontSize, QStringLiteral("8"));
    return size;
}

WindowState readWindowState(const SettingsFile& settings, int currentHeight, int currentWidth) {
    WindowState state;
    state.maximized = settings.readInteger(keys::Maximized, 0) == 1;
    state.height = currentHeight;
    state.width = currentWidth;
    if (!state.maximized) {
        state.height = settings.readInteger(keys::Height, currentHeight);
        state.width = settings.readInteger(keys::Width, currentWidth);
    }
    return state;
}

std::optional<int> setupSplitter(SettingsFile& settings, int currentWidth) {
    if (settings.hasKey(keys::Splitter))
        return settings.readInteger(keys::Splitter, currentWidth);
    settings.writeInteger(keys::Splitter, 150);
    return std::nullopt;
}

int setupProfile(SettingsFile& settings) {
    if (!settings.hasKey(keys::Profile))
        settings.writeInteger(keys::Profile, 0);
    return settings.readInteger(keys::Profile, 0);
}

void writeCloseSettings(SettingsFile& settings, const CloseState& state) {
    settings.writeInteger(keys::Height, state.height);
    settings.writeInteger(keys::Width, state.width);
    settings.writeInteger(keys::Maximized, state.maximized ? 1 : 0);
    settings.writeInteger(keys::Splitter, state.splitter);
    if (state.profile)
        settings.writeInteger(keys::Profile, *state.profile);
}

} // namespace settings
