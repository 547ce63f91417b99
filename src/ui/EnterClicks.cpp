/*
 * Filters a button's key presses so that a plain Enter clicks it; the filter is the button's child
 * and goes with it.
 */
#include "ui/EnterClicks.h"

#include "ui/EventHook.h"

#include <QKeyEvent>
#include <QPushButton>

void pressOnEnter(QPushButton* button) {
    button->setAutoDefault(false);
    new EventHook(button, [button](QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, so that one is ignored; Shift, Ctrl or Alt
        // leave the key to the button.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat() && button->isEnabled())
            button->click();
        return true;
    });
}
