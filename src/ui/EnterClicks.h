#pragma once

class QPushButton;

// Enter (or the keypad's Enter) on the focused button presses it, as Space does. The main window is no
// dialog, so Qt's default-button handling, which would also draw the focused button as the default
// one, does not apply; a held key presses once.
void pressOnEnter(QPushButton* button);
