#pragma once

#include "settings/TextKeys.h"

#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <string_view>

// What a control of the main window is made of.
enum class ControlKind { Button, DropDown, Group, SearchLine, SpeechList, Splitter, Editor };

// The edges a control keeps its distance to when the window is resized; Fixed for the controls that the
// resize rules place or that sit in a group box.
enum class Anchor { Fixed, TopRight, BottomLeft, BottomRight };

// Where the catalogue's text goes: the caption, the tooltip, or a group box's title (padded with one
// space each side, as the designed titles are).
enum class CaptionRole { Text, ToolTip, Title };

// The font a control uses: the interface's, or the one of the list and the editor.
enum class ControlStyle { Interface, Text };

// What a click on a button of the window runs; None for the controls whose panel connects them.
enum class WindowCommand { None, Copy, Phpbb, Preview, About };

// One control of the main window as designed. The markup toolbar's buttons, inside the group `BBCode`, have
// their own table (ToolbarButtons()).
struct WindowControl {
    const char* objectName;
    ControlKind kind;
    const char* parentName; // "Form1" for the window itself, else the group box that holds the control
    QRect geometry;         // in the parent, at 100 %
    Anchor anchor;
    std::u16string_view caption; // the designed text, shown until the language's texts are applied
    std::optional<settings::TextKey> catalogueKey = std::nullopt;
    CaptionRole role = CaptionRole::Text;
    ControlStyle style = ControlStyle::Interface;
    WindowCommand command = WindowCommand::None; // what a click on a button runs
};

class QWidget;

// The main window's controls as designed, the markup toolbar's buttons aside (ToolbarButtons()).
std::span<const WindowControl> designedWindowControls();
// Makes every designed control, the toolbar's buttons with them, in `window` at its designed place.
void createWindowControls(QWidget& window);
// Connects each button of the table that has a command to `run`.
void connectWindowCommands(QWidget& window, const std::function<void(WindowCommand)>& run);
// Puts the catalogue's captions, tooltips and titles of `textFor` on the designed controls.
void applyControlCaptions(QWidget& window, const std::function<QString(settings::TextKey)>& textFor);
