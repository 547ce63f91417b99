#pragma once

#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// The settings rules of the main window's start-up that go beyond the defaults of the key table
// (SettingKeys.h): repairs of stored values, the first-run language, the window's size. The window runs
// writeStartUpDefaults() first, then these, in its own order. Writes throw store::FileError like every
// settings write.
namespace settings {

// Where the store root is looked for. `baseDir`: the folder that a relative root is read against (the
// executable's folder in the portable layout; empty: the current folder). `defaultRoot`: the root that is
// made when it is missing.
struct RootPlace {
    QString baseDir;
    QString defaultRoot;
};

// The store root, once its default is written: a value not ending in the separator is written back
// with one. With a `baseDir`, an absolute root inside it is written back relative to it, and one that is
// gone but stands at the same place inside it (the folder moved, the drive letter changed) is found
// there and written back relative. When the default root does not exist, it is created (one level only;
// a failure is not reported: the forum list then stays empty), unless it is no store
// (store::storeRootProblem); any other missing root is left to the caller to tell. Returns StoreRoot,
// which ends in the separator.
QString setupStoreRoot(SettingsFile& settings, const RootPlace& place);

// The user's profile folder: the environment variable USERPROFILE when set, else HOME, else empty.
QString profileFolder();

// The first-run language: "Français" when the profile holds a folder "Bureau" or "Desktop",
// "Espagnol" when it holds "Escritorio", else "Français".
QString probeLanguage(const QString& profileFolder);

// The section of langues.ini for the desktop's language, empty when the catalogue has none: "Français" for
// French, "Espagnol" for Spanish, else a section named after the language in English or in the language
// itself ("English", "Deutsch"), letter case ignored.
QString desktopLanguage(const QLocale& desktop, const QStringList& sections);

// The language written when "Langue2" is empty: `desktopChoice` (desktopLanguage()), or the probe's
// result when that is empty. The window selects the stored language in its language box (no entry of
// that name: nothing selected), and later in start-up writes the box's text back.
QString firstRunLanguage(const QString& profileFolder, const QString& desktopChoice = QString());

// "Scale" (after the window size is applied): the percentage to scale by. 100 means
// no scaling; 0 (also text that is no number) writes its default back and returns 0: no scaling on this run,
// and ScalePercent stays 0 until the next start.
int readScale(SettingsFile& settings);

// "FontSize": the size in points; 0 when the value reads as 0 (then its default is written back and the
// designed font stays).
int readFontSize(SettingsFile& settings);

struct WindowState {
    bool maximized = false;
    int height = 0;
    int width = 0;
};

// "Maximized", "Height", "Width": when maximised, height and width are the current ones (not read).
WindowState readWindowState(const SettingsFile& settings, int currentHeight, int currentWidth);

} // namespace settings
