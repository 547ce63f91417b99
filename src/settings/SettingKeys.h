#pragma once

#include "settings/SettingsFile.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace settings {

// Every key of configuration.ini, one row each in kSettingKeys. The rows' order is the order in which
// start-up writes its defaults and the close writes its values, and so the order of the keys in a new
// file. A new setting is a value here, a row below and its use.
enum class SettingKey {
    StoreRoot,       // the folder of the forums, ending in the separator
    LastForum,       // the last forum (not a language)
    Language,        // the interface language: a section of langues.ini
    Scale,           // percent
    FontSize,        // the editor's, in points
    Height,          // the window's outer height in pixels
    Width,           // the window's outer width in pixels
    Maximized,       // 0 or 1
    Splitter,        // the canned list's width in pixels
    Profile,         // the markup dialect: its index in the dialect menu
    HistoryCap,      // megabytes the history of the texts may take; written only by the user
    PasteIntoWindow, // 1: the picker pastes a pick where the user was typing; 0: it only copies
    LivePreview,     // 0 or 1: the live preview beside the editor is shown
};

enum class StartUpWrite {
    Never,
    WhenMissing, // no such key in any letter case
    WhenEmpty,   // no such key, or an empty value
};

struct SettingRow {
    SettingKey key;
    const char* name; // in the file; letter case is ignored when it is looked up
    // What a missing key stands for, and what start-up writes. None: known only when the program runs
    // (the program's folder, the desktop's language, the window's size), given by the caller.
    const char* defaultValue = nullptr;
    StartUpWrite startUp = StartUpWrite::Never;
    bool writtenAtClose = false;
    const char* firstSpelling = nullptr; // the name start-up writes a missing key under, when not `name`
};

inline constexpr std::array kSettingKeys{
    SettingRow{.key = SettingKey::StoreRoot, .name = "Canneds", .startUp = StartUpWrite::WhenEmpty},
    SettingRow{.key = SettingKey::LastForum, .name = "Langue", .defaultValue = ""},
    SettingRow{.key = SettingKey::Language, .name = "Langue2", .startUp = StartUpWrite::WhenEmpty},
    SettingRow{.key = SettingKey::Scale,
               .name = "Scale",
               .defaultValue = "100",
               .startUp = StartUpWrite::WhenMissing},
    SettingRow{.key = SettingKey::FontSize,
               .name = "FontSize",
               .defaultValue = "8",
               .startUp = StartUpWrite::WhenMissing,
               .firstSpelling = "Fontsize"},
    SettingRow{.key = SettingKey::Height, .name = "Height", .writtenAtClose = true},
    SettingRow{.key = SettingKey::Width, .name = "Width", .writtenAtClose = true},
    SettingRow{
        .key = SettingKey::Maximized, .name = "Maximized", .defaultValue = "0", .writtenAtClose = true},
    SettingRow{.key = SettingKey::Splitter,
               .name = "Splitter",
               .defaultValue = "150",
               .startUp = StartUpWrite::WhenMissing,
               .writtenAtClose = true},
    SettingRow{.key = SettingKey::Profile,
               .name = "Profile",
               .defaultValue = "0",
               .startUp = StartUpWrite::WhenMissing,
               .writtenAtClose = true},
    SettingRow{.key = SettingKey::HistoryCap, .name = "TailleHistorique", .defaultValue = "200"},
    SettingRow{.key = SettingKey::PasteIntoWindow, .name = "CollerDansFenetre", .defaultValue = "1"},
    SettingRow{.key = SettingKey::LivePreview, .name = "ApercuDirect", .defaultValue = "0"},
};

const SettingRow& rowOf(SettingKey key);
QString nameOf(SettingKey key);

// The stored text; a missing key reads as the row's default (empty when it has none).
QString readText(const SettingsFile& settings, SettingKey key);
// The stored whole number; a missing key or text that is no number reads as `fallback`, or as the
// row's default without one.
int readNumber(const SettingsFile& settings, SettingKey key, std::optional<int> fallback = std::nullopt);
void write(SettingsFile& settings, SettingKey key, const QString& value);
void write(SettingsFile& settings, SettingKey key, int value);
// Writes the row's default back, over a value that cannot be used.
void writeDefault(SettingsFile& settings, SettingKey key);

// Start-up: every key whose row says so gets its default written, in the order of the rows, when it is
// missing (or empty). `given` supplies the defaults the table leaves to run time. Returns the keys
// written.
QList<SettingKey> writeStartUpDefaults(SettingsFile& settings,
                                       const std::function<QString(SettingKey)>& given);

// Close: every key whose row says so gets the window's value, in the order of the rows; a key for which
// `valueOf` has none keeps its stored value.
void writeCloseValues(SettingsFile& settings, const std::function<std::optional<int>(SettingKey)>& valueOf);

} // namespace settings
