// The "..." menu of further tags: two columns of items split by a vertical bar, like a menu with a
// column break. A QMenu lays its items out in one column, so the items sit in a panel inside it.
#include "ui/MainWindow.h"

#include "markup/Dialects.h"
#include "ui/EventHook.h"
#include "ui/TextBridge.h"
#include "ui/ToolbarControls.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

void MainWindow::buildTagMenu() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PopupMenu1Panel"));
    auto* columns = new QHBoxLayout(panel);
    columns->setContentsMargins(2, 2, 2, 2);
    columns->setSpacing(2);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    columns->addLayout(column);

    QList<QPushButton*> entries;
    int secondColumn = 0;
    for (const markup::PopupItem& item : markup::PopupMenu1Items()) {
        if (item.newColumn) {
            secondColumn = static_cast<int>(entries.size());
            column->addStretch();
            auto* bar = new QFrame(panel);
            bar->setFrameShape(QFrame::VLine);
            bar->setFrameShadow(QFrame::Sunken);
            columns->addWidget(bar);
            column = new QVBoxLayout;
            column->setSpacing(0);
            columns->addLayout(column);
        }
        const QString name = QLatin1String(ObjectNameOf(item.command));
        // The item itself is an action of the menu, so that code and tests can trigger it by name.
        auto* action = new QAction(toQString(item.caption), tagMenu);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this,
                [this, command = item.command] { runHandler([&] { markupCommand(command); }); });

        auto* entry = new QPushButton(toQString(item.caption), panel);
        entry->setObjectName(name + QStringLiteral("Entry"));
        entry->setFlat(true);
        entry->setFocusPolicy(Qt::TabFocus);
        entry->setStyleSheet(
            QStringLiteral("QPushButton { border: none; padding: 3px 18px; text-align: left; }"
                           "QPushButton:hover, QPushButton:focus { background: palette(highlight);"
                           " color: palette(highlighted-text); }"));
        connect(entry, &QPushButton::clicked, this, [this, action] {
            tagMenu->close();
            action->trigger();
        });
        column->addWidget(entry);
        entries << entry;
    }
    column->addStretch();

    // The arrow keys move as in a menu of two columns; Enter chooses.
    const int count = static_cast<int>(entries.size());
    for (int k = 0; k < count; ++k) {
        new EventHook(entries[k], [entries, k, count, secondColumn](QEvent* event) {
            if (event->type() != QEvent::KeyPress)
                return false;
            const int first = k < secondColumn ? 0 : secondColumn;
            const int last = k < secondColumn ? secondColumn - 1 : count - 1;
            int to = k;
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Up:
                to = k > first ? k - 1 : last;
                break;
            case Qt::Key_Down:
                to = k < last ? k + 1 : first;
                break;
            case Qt::Key_Left:
            case Qt::Key_Right:
                to = k < secondColumn ? std::min(k + secondColumn, count - 1) : std::max(k - secondColumn, 0);
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                entries[k]->click();
                return true;
            default:
                return false;
            }
            entries[to]->setFocus(Qt::TabFocusReason);
            return true;
        });
    }
    connect(tagMenu, &QMenu::aboutToShow, entries.first(), [first = entries.first()] {
        QTimer::singleShot(0, first, [first] { first->setFocus(Qt::PopupFocusReason); });
    });

    auto* holder = new QWidgetAction(tagMenu);
    holder->setDefaultWidget(panel);
    tagMenu->addAction(holder);
}
