#pragma once

#include "markup/Dialects.h"
#include "settings/TextKeys.h"

#include <QRect>
#include <QString>

class QMenu;
class QPushButton;
class QWidget;

#include <array>
#include <functional>
#include <optional>

// The controls that run markup commands, as the window creates them: the buttons of the group box `BBCode`
// (324 x 70; hidden buttons keep their place) and the items of the "..." menu (object name `PopupMenu1`).
// Captions and styles come from markup's "BBcode" look.
struct ToolbarButton {
    const char* objectName;
    std::optional<markup::Command> command; // none for the dialect button and the "..." button
    QRect geometry;                         // in the group box
    // The caption follows the language while the dialect keeps the designed one.
    std::optional<settings::TextKey> catalogueKey = std::nullopt;
    std::u16string_view caption = {}; // for the two buttons without a command
    // What a short caption means, as its tooltip.
    std::optional<settings::TextKey> toolTipKey = std::nullopt;
};
const std::array<ToolbarButton, 14>& ToolbarButtons();

// The Qt object name of the control that runs `command`.
const char* ObjectNameOf(markup::Command command);

// Adds the items of markup's dialect menu to `menu`, in its order, checkable, with their object names
// ("BBcode1" ... "Muxxu1").
void AddDialectItems(QMenu* menu);

// The button `objectName` of the toolbar table, created in `group` with its designed caption and style.
QPushButton* MakeToolbarButton(QWidget* group, const char* objectName);

// Gives each button of the table that has a catalogue key, in `group`, the text of that key, and each that
// has a tooltip key its tooltip.
void ApplyCatalogueCaptions(QWidget* group, const std::function<QString(settings::TextKey)>& textOf);

// Sets the button's whole font style (markup::FontStyle bits), other styles cleared.
void ApplyFontStyle(QPushButton* button, unsigned style);

// The colour command trims the working set when it ends, cancel included: the colour dialog leaves
// much memory behind.
inline bool TrimsWorkingSetAfter(markup::Command command) {
    return command == markup::Command::Colour;
}
