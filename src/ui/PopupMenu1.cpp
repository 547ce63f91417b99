// The "..." menu of further tags: two columns of items split by a vertical bar, like a menu with a
// column break. A QMenu lays its items out in one column, so the items sit in a panel inside it.
#include "ui/MainWindow.h"

#include "markup/Dialects.h"
#include "ui/TextBridge.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>

void TForm1::buildPopupMenu1() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PopupMenu1Panel"));
    auto* columns = new QHBoxLayout(panel);
    columns->setContentsMargins(2, 2, 2, 2);
    columns->setSpacing(2);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    columns->addLayout(column);

    for (const markup::PopupItem& item : markup::PopupMenu1Items()) {
        if (item.newColumn) {
            column->addStretch();
            auto* bar = new QFrame(panel);
            bar->setFrameShape(QFrame::VLine);
            bar->setFrameShadow(QFrame::Sunken);
            columns->addWidget(bar);
            column = new QVBoxLayout;
            column->setSpacing(0);
            columns->addLayout(column);
        }
        const QString name = QString::fromLatin1(item.name.data(), static_cast<qsizetype>(item.name.size()));
        // The item itself is an action of the menu, so that code and tests can trigger it by name.
        auto* action = new QAction(toQString(item.caption), PopupMenu1);
        action->setObjectName(name);
        const std::string command(item.name);
        connect(action, &QAction::triggered, this,
                [this, command] { runHandler([&] { markupCommand(command); }); });

        auto* entry = new QPushButton(toQString(item.caption), panel);
        entry->setObjectName(name + QStringLiteral("Entry"));
        entry->setFlat(true);
        entry->setFocusPolicy(Qt::TabFocus);
        entry->setStyleSheet(
            QStringLiteral("QPushButton { border: none; padding: 3px 18px; text-align: left; }"
                           "QPushButton:hover, QPushButton:focus { background: palette(highlight);"
                           " color: palette(highlighted-text); }"));
        connect(entry, &QPushButton::clicked, this, [this, action] {
            PopupMenu1->close();
            action->trigger();
        });
        column->addWidget(entry);
    }
    column->addStretch();

    auto* holder = new QWidgetAction(PopupMenu1);
    holder->setDefaultWidget(panel);
    PopupMenu1->addAction(holder);
}
