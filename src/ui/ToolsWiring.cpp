// Connects the search box, the copy commands and the editor's enabling rule.
#include "ui/MainWindow.h"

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
    // Every handler runs through runHandler: no exception may cross the event loop and end the program.
    connectSearchBox();

    connect(copySpeechAction, &QAction::triggered, this, [this] { runHandler([this] { copySpeech(); }); });
    connect(speechList, &SpeechList::entryDoubleClicked, this,
            [this] { runHandler([this] { speechDoubleClicked(); }); });

    // The enabling rule runs when the focus enters the editor or any control of the toolbar.
    new EventHook(editor, [this](QEvent* event) {
        if (event->type() == QEvent::FocusIn)
            runHandler([this] { editorEntered(); });
        return false;
    });
}

void MainWindow::connectSearchBox() {
    connect(searchBox, &QLineEdit::textChanged, this, [this] { runHandler([this] { searchChanged(); }); });
    new EventHook(searchBox, [this](QEvent* event) {
        if (event->type() == QEvent::MouseButtonPress) {
            runHandler([this] { searchClicked(); });
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_A) {
                searchBox->selectAll();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                runHandler([this] { findNext(); });
                return true;
            }
        }
        return false;
    });
}
