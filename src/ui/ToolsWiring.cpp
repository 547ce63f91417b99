// Connects the markup toolbar, the preview and phpBB buttons, the search box and the copy commands.
#include "ui/MainWindow.h"

#include "ui/CannedList.h"
#include "ui/DropDownCombo.h"
#include "ui/EventHook.h"
#include "ui/ToolbarControls.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

void TForm1::connectToolbarAndTools() {
    buildPopupMenu1();

    for (const ToolbarButton& control : ToolbarButtons()) {
        if (!control.command)
            continue;
        auto* button =
            BBCode->findChild<QPushButton*>(QLatin1String(control.objectName), Qt::FindDirectChildrenOnly);
        connect(button, &QPushButton::clicked, this,
                [this, command = *control.command] { runHandler([&] { markupCommand(command); }); });
    }
    // Every handler runs through runHandler: no exception may cross the event loop and end the program.
    connect(Button7, &QPushButton::clicked, this, [this] { runHandler([this] { Button7Click(); }); });
    connect(List, &QPushButton::clicked, this, [this] { runHandler([this] { ListClick(); }); });
    const QList<QAction*> dialects = PopupMenu3->actions();
    for (qsizetype k = 0; k < dialects.size(); ++k) {
        const int index = static_cast<int>(k);
        connect(dialects.at(k), &QAction::triggered, this,
                [this, index] { runHandler([&] { PopupMenu3Click(index); }); });
    }

    // The language change has just put the catalogue's captions on the toolbar; a dialect with captions
    // of its own (Muxxu's "Spoil", CCM's "Code") takes them back.
    connect(Langue2, &QComboBox::activated, this, [this] {
        if (const int dialect = markedProfile(); dialect >= 0)
            runHandler([&] { PopupMenu3Click(dialect); });
    });

    connect(P, &QPushButton::clicked, this, [this] { runHandler([this] { PClick(); }); });
    connect(Button6, &QPushButton::clicked, this, [this] { runHandler([this] { Button6Click(); }); });

    connect(Recherche, &QLineEdit::textChanged, this, [this] { runHandler([this] { RechercheChange(); }); });
    connect(Suivant, &QPushButton::clicked, this, [this] { runHandler([this] { SuivantClick(); }); });
    connect(Precedent, &QPushButton::clicked, this, [this] { runHandler([this] { PrecedentClick(); }); });
    new EventHook(Recherche, [this](QEvent* event) {
        if (event->type() == QEvent::MouseButtonPress) {
            runHandler([this] { RechercheClick(); });
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_A) {
                Recherche->selectAll();
                return true;
            }
        }
        return false;
    });

    connect(Button1, &QPushButton::clicked, this, [this] { runHandler([this] { copyEditorText(); }); });
    connect(CopierleCanned1, &QAction::triggered, this,
            [this] { runHandler([this] { CopierleCanned1Click(); }); });
    connect(Canned, &CannedList::entryDoubleClicked, this,
            [this] { runHandler([this] { CannedDblClick(); }); });

    // The enabling rule runs when the focus enters the editor or any control of the toolbar.
    new EventHook(Canned2, [this](QEvent* event) {
        if (event->type() == QEvent::FocusIn)
            runHandler([this] { Canned2Enter(); });
        return false;
    });
    for (QWidget* control : BBCode->findChildren<QWidget*>()) {
        new EventHook(control, [this](QEvent* event) {
            if (event->type() == QEvent::FocusIn)
                runHandler([this] { BBCodeEnter(); });
            return false;
        });
    }
}
