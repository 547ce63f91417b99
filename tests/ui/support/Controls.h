#pragma once

#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"
#include "ui/SplitterBar.h"
#include "ui/TitleDialog.h"

#include <QAction>
#include <QByteArray>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <QtGlobal>

// The window's control named `objectName` (its Qt object name), of type T. A missing control ends the
// test program with its name: every test that reaches a control needs it.
template <class T> T* control(QWidget& window, const char* objectName) {
    T* found = window.findChild<T*>(QLatin1String(objectName));
    if (!found)
        qFatal("no control named \"%s\" of the expected type", objectName);
    return found;
}

// Triggers the menu item at `index` of the menu `menuName`, as a click on it does.
inline void triggerMenuItem(QWidget& window, const char* menuName, int index) {
    const QList<QAction*> items = control<QMenu>(window, menuName)->actions();
    if (index < 0 || index >= items.size())
        qFatal("menu \"%s\" has no item %d", menuName, index);
    items.at(index)->trigger();
}

// Picks the dialect at `index` (0 "BBcode" to 5 "Muxxu") in the dialect menu.
inline void chooseDialect(QWidget& window, int index) {
    triggerMenuItem(window, "PopupMenu3", index);
}

// Picks `text` in the drop-down list `boxName` as the user does; false when the list lacks it.
inline bool chooseInBox(QWidget& window, const char* boxName, const QString& text) {
    auto* box = control<QComboBox>(window, boxName);
    const int row = box->findText(text);
    if (row < 0)
        return false;
    box->setCurrentIndex(row);
    emit box->activated(row);
    return true;
}
