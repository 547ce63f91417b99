#pragma once

#include <QLatin1String>
#include <QWidget>

// A panel's control, taken from the window's control table by its object name. The table makes every
// control before any panel is built, so a missing name is a programming error.
template <class T> T* bound(QWidget& window, const char* objectName) {
    T* control = window.findChild<T*>(QLatin1String(objectName));
    Q_ASSERT(control);
    return control;
}
