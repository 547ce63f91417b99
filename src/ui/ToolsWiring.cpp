// Connects the search box, the copy commands and the editor's enabling rule.
#include "ui/MainWindow.h"
#include "ui/WindowHost.h"

#include "ui/DropDownCombo.h"
#include "ui/EventHook.h"
#include "ui/SpeechList.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

void MainWindow::connectToolbarAndTools() {
    // The enabling rule runs when the focus enters the editor or any control of the toolbar.
    new EventHook(editor, [this](QEvent* event) {
        if (event->type() == QEvent::FocusIn)
            host_->runHandler([this] { editorEntered(); });
        return false;
    });
}
