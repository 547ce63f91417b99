// The "..." menu of further tags: two columns of items split by a vertical bar, like a menu with a
// column break. A QMenu lays its items out in one column, so the items sit in a panel inside it.
#include "ui/MarkupToolbar.h"

#include "ui/EventHook.h"
#include "ui/PanelHost.h"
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

namespace {

QPushButton* makeEntry(QWidget* panel, const QString& name, const QString& caption) {
    auto* entry = new QPushButton(caption, panel);
    entry->setObjectName(name + QStringLiteral("Entry"));
    entry->setFlat(true);
    entry->setFocusPolicy(Qt::TabFocus);
    entry->setStyleSheet(
        QStringLiteral("QPushButton { border: none; padding: 3px 18px; text-align: left; }"
                       "QPushButton:hover, QPushButton:focus { background: palette(highlight);"
                       " color: palette(highlighted-text); }"));
    return entry;
}

// Where an arrow key moves from entry k in a menu of two columns (the second starts at secondColumn);
// -1 for any other key.
int arrowTarget(int key, int k, int count, int secondColumn) {
    const int first = k < secondColumn ? 0 : secondColumn;
    const int last = k < secondColumn ? secondColumn - 1 : count - 1;
    switch (key) {
    case Qt::Key_Up:
        return k > first ? k - 1 : last;
    case Qt::Key_Down:
        return k < last ? k + 1 : first;
    case Qt::Key_Left:
    case Qt::Key_Right:
        return k < secondColumn ? std::min(k + secondColumn, count - 1) : std::max(k - secondColumn, 0);
    default:
        return -1;
    }
}

// The arrow keys move as in a menu of two columns; Enter chooses.
void addArrowKeys(const QList<QPushButton*>& entries, int secondColumn) {
    const int count = static_cast<int>(entries.size());
    for (int k = 0; k < count; ++k) {
        new EventHook(entries[k], [entries, k, count, secondColumn](QEvent* event) {
            if (event->type() != QEvent::KeyPress)
                return false;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                entries[k]->click();
                return true;
            }
            const int to = arrowTarget(key, k, count, secondColumn);
            if (to < 0)
                return false;
            entries[to]->setFocus(Qt::TabFocusReason);
            return true;
        });
    }
}

} // namespace

void MarkupToolbar::buildTagMenu() {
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
    for (const markup::PopupItem& item : markup::TagMenuItems()) {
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
        auto* action = new QAction(toQString(item.caption), tagMenu_);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this,
                [this, command = item.command] { host_.runHandler([&] { runCommand(command); }); });

        QPushButton* entry = makeEntry(panel, name, toQString(item.caption));
        connect(entry, &QPushButton::clicked, this, [this, action] {
            tagMenu_->close();
            action->trigger();
        });
        // The entry shows what its action offers in the current dialect.
        connect(action, &QAction::changed, entry, [entry, action] {
            entry->setEnabled(action->isEnabled());
            entry->setText(action->text());
        });
        column->addWidget(entry);
        entries << entry;
    }
    column->addStretch();

    addArrowKeys(entries, secondColumn);
    connect(tagMenu_, &QMenu::aboutToShow, entries.first(), [first = entries.first()] {
        QTimer::singleShot(0, first, [first] { first->setFocus(Qt::PopupFocusReason); });
    });

    auto* holder = new QWidgetAction(tagMenu_);
    holder->setDefaultWidget(panel);
    tagMenu_->addAction(holder);
}
