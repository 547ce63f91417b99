#pragma once

#include "settings/SettingsFile.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// The settings rules of the main window's start-up and close, one function per setting, each reading
// and writing configuration.ini through SettingsFile. The window runs them in its own order and applies
// what they return. Writes throw SettingsWriteError like every settings write.
namespace settings {

namespace keys {
inline constexpr const char* StoreRoot = "Canneds";   // the store root, ending in the separator
inline constexpr const char* LastForum = "Langue";    // the last forum (not a language)
inline constexpr const char* Language = "Langue2";    // the interface language: a section of langues.ini
inline constexpr const char* Scale = "Scale";         // percent
inline constexpr const char* FontSize = "FontSize";   // points; first written as "Fontsize"
inline constexpr const char* Maximized = "Maximized"; // 0 or 1
inline constexpr const char* Height = "Height";
inline constexpr const char* Width = "Width";
inline constexpr const char* Splitter = "Splitter"; // the canned list's width
inline constexpr const char* Profile = "Profile";   // the markup dialect: its index in the dialect menu
} // namespace keys

// The store root: "Canneds", first written as defaultStoreRoot (AppPaths::defaultStoreRoot) when
// empty; a value not ending in the separator is written back with one. When no folder exists there,
// one is created (one level only; a failure is not reported: the forum list then stays empty).
// Returns StoreRoot, which ends in the separator. A relative path is taken from the current folder.
QString setupStoreRoot(SettingsFile& settings, const QString& defaultStoreRoot);

// The last forum ("Langue"), empty when none.
QString readLastForum(const SettingsFile& settings);

// The user's profile folder: the environment variable USERPROFILE when set, else HOME, else empty.
QString profileFolder();

// The first-run language: "Français" when the profile holds a folder "Bureau" or "Desktop",
// "Espagnol" when it holds "Escritorio", else "Français".
QString probeLanguage(const QString& profileFolder);

// The section of langues.ini for the desktop's language, empty when the catalogue has none: "Français" for
// French, "Espagnol" for Spanish, else a section named after the language in English or in the language
// itself ("English", "Deutsch"), letter case ignored.
QString desktopLanguage(const QLocale& desktop, const QStringList& sections);

// "Langue2": when empty, `desktopChoice` (desktopLanguage()) is written first, or the probe's result when
// that is empty. Returns the stored language, which the
// window selects in its language box (no entry of that name: nothing selected). Later in start-up the
// window writes the box's text back: settings.writeString(keys::Language, box text).
QString setupLanguage(SettingsFile& settings, const QString& profileFolder,
                      const QString& desktopChoice = QString());

// "Scale", first step: writes "100" when the key is missing.
void ensureScaleKey(SettingsFile& settings);

// "Scale", second step (after the window size is applied): the percentage to scale by. 100 means
// no scaling; 0 (also text that is no number) writes "100" back and returns 0: no scaling on this run,
// and ScalePercent stays 0 until the next start.
int readScale(SettingsFile& settings);

// "FontSize": writes "Fontsize" = 8 when no such key exists in any letter case, then returns the size
// in points; 0 when the value reads as 0 (then "8" is written back and the designed font stays).
int setupFontSize(SettingsFile& settings);

struct WindowState {
    bool maximized = false;
    int height = 0;
    int width = 0;
};

// "Maximized", "Height", "Width": when maximised, height and width are the current ones (not read).
WindowState readWindowState(const SettingsFile& settings, int currentHeight, int currentWidth);

// "Splitter": the list width to apply when the key exists (read with currentWidth as default);
// otherwise writes 150 and returns nothing (the layout's width stays).
std::optional<int> setupSplitter(SettingsFile& settings, int currentWidth);

// "Profile": writes 0 when missing, then returns the stored dialect index as it is; the window gives a
// number that names no dialect the first one.
int setupProfile(SettingsFile& settings);

// What the window writes at close, in this order: Height, Width, Maximized, Splitter, Profile.
// When no dialect is marked (profile empty), "Profile" keeps its stored value.
struct CloseState {
    int height = 0;
    int width = 0;
    bool maximized = false;
    int splitter = 0;
    std::optional<int> profile;
};
void writeCloseSettings(SettingsFile& settings, const CloseState& state);

} // namespace settings
