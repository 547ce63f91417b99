#pragma once

#include <memory>

// The window and field the user was typing in when the picker was called, and the way to paste a pick
// there as if the user pressed Ctrl+V: the focus given back, the paste key sent. The text itself is never
// typed key by key (a line break would send a web form).
namespace paste {

enum class Outcome {
    Pasted,
    NoWay,          // the desktop offers no way to send a key to another program
    TargetGone,     // the window closed, or no window had the focus
    TargetElevated, // Windows: the window runs with higher rights and cannot receive the key
};

class Target {
public:
    virtual ~Target() = default;
    // Whether the window is one of this program's own (Ctrl+F in the main window): nothing to paste into.
    virtual bool isOwnWindow() const = 0;
    // Gives the window the focus back, sends it the paste key, then `caretBack` presses of Left so that
    // the caret lands where the text wants it.
    virtual Outcome paste(int caretBack) = 0;
};

// Remembers the window that has the keyboard focus now (before the picker shows). Never null: where the
// desktop offers no way, the target says so when asked to paste.
std::unique_ptr<Target> rememberFocusedWindow();

} // namespace paste
