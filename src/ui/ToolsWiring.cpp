// Connects the markup toolbar, the preview and phpBB buttons, the search box and the copy commands.
#include "ui/MainWindow.h"

#include "ui/DropDownCombo.h"
#include "ui/EventHook.h"
#include "ui/SpeechList.h"
#include "ui/ToolbarControls.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

void MainWindow::connectToolbarAndTools() {
    buildTagMenu();

    for (const ToolbarButton& control : ToolbarButtons()) {
        if (!control.command)
            continue;
        auto* button = markupToolbar->findChild<QPushButton*>(QLatin1String(control.objectName),
                                                              Qt::FindDirectChildrenOnly);
        connect(button, &QPushButton::clicked, this,
                [this, command = *control.command] { runHandler([&] { markupCommand(command); }); });
    }
    // Every handler runs through runHandler: no exception may cross the event loop and end the program.
    connect(dialectButton, &QPushButton::clicked, this,
            [this] { runHandler([this] { openDialectMenu(); }); });
    connect(moreTagsButton, &QPushButton::clicked, this, [this] { runHandler([this] { openTagMenu(); }); });
    const QList<QAction*> dialects = dialectMenu->actions();
    for (qsizetype k = 0; k < dialects.size(); ++k) {
        const int index = static_cast<int>(k);
        connect(dialects.at(k), &QAction::triggered, this,
                [this, index] { runHandler([&] { chooseDialect(index); }); });
    }

    // The language change has just put the catalogue's captions on the toolbar; a dialect with captions
    // of its own (Muxxu's "Spoil", CCM's "Code") takes them back.
    connect(languageBox, &QComboBox::activated, this, [this] {
        if (const int dialect = markedProfile(); dialect >= 0)
            runHandler([&] { chooseDialect(dialect); });
    });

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

    connect(copySpeechAction, &QAction::triggered, this, [this] { runHandler([this] { copySpeech(); }); });
    connect(speechList, &SpeechList::entryDoubleClicked, this,
            [this] { runHandler([this] { speechDoubleClicked(); }); });

    // The enabling rule runs when the focus enters the editor or any control of the toolbar.
    new EventHook(editor, [this](QEvent* event) {
        if (event->type() == QEvent::FocusIn)
            runHandler([this] { editorEntered(); });
        return false;
    });
    for (QWidget* control : markupToolbar->findChildren<QWidget*>()) {
        new EventHook(control, [this](QEvent* event) {
            if (event->type() == QEvent::FocusIn)
                runHandler([this] { toolbarEntered(); });
            return false;
        });
    }
}
