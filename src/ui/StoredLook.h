#pragma once

#include <optional>

class QPlainTextEdit;
class QWidget;
class SpeechList;
class TitleDialog;
class WindowHost;
class WindowLayout;

namespace settings {
class SettingsFile;
enum class SettingKey;
} // namespace settings

// The window's look kept in configuration.ini: the editor's font size, the scale, the window's size or
// maximised state and the list's width, applied at start and given back at close.
class StoredLook {
public:
    StoredLook(QWidget& window, WindowLayout& layout, TitleDialog& titleDialog);

    // Applies the stored values; a list width written as a default at this start (`listWidthStored`
    // false) stays the one the layout gave.
    void apply(settings::SettingsFile& ini, bool listWidthStored);
    // The window's value of a look setting written at close; none for the other keys.
    std::optional<int> closeValue(settings::SettingKey key) const;
    // Remembers the list's width (the splitter moved or the window was resized).
    void writeListWidth(WindowHost& host);
    // Centres the window on the primary screen.
    void centreOnScreen();

private:
    QWidget& window_;
    WindowLayout& layout_;
    TitleDialog& titleDialog_;
    QPlainTextEdit* editor_;
    SpeechList* speechList_;
};
