/*
 * Lays a framed list of problems over the lower edge of another widget, hidden until
 * showProblems() fills, places and shows it. Each row keeps its text position as item data, which
 * goTo hands back when the row is chosen. An event filter on the covered widget moves the notice
 * along while it is visible.
 */
#include "ui/CheckNotice.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int edgeGap = 8;
constexpr int mostRows = 6; // shown at once; more scroll

} // namespace

CheckNotice::CheckNotice(QWidget* parent, QWidget* over) : QFrame(parent), over_(over) {
    setObjectName(QStringLiteral("CheckNotice"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("CheckTitle"));
    title_->setWordWrap(true);
    title_->setTextFormat(Qt::PlainText);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("CheckProblems"));
    // Tab passes the list by; a click gives it the focus, and the arrow keys then work.
    list_->setFocusPolicy(Qt::ClickFocus);
    close_ = new QToolButton(this);
    close_->setObjectName(QStringLiteral("CheckClose"));
    close_->setText(QStringLiteral("\u00D7"));
    close_->setAutoRaise(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 4, 6);
    grid->addWidget(title_, 0, 0);
    grid->addWidget(close_, 0, 1, Qt::AlignTop);
    grid->addWidget(list_, 1, 0, 1, 2);
    connect(close_, &QToolButton::clicked, this, &QWidget::hide);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit goTo(item->data(Qt::UserRole).toInt()); });
    // Covers the keyboard, such as Enter on the current row. Where a click also activates, the
    // same position is merely sent twice.
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit goTo(item->data(Qt::UserRole).toInt()); });
    // A child not hidden explicitly would appear together with its parent.
    hide();
    if (over_)
        over_->installEventFilter(this);
}

void CheckNotice::setCloseTip(const QString& tip) {
    close_->setToolTip(tip);
    close_->setAccessibleName(tip);
}

void CheckNotice::showProblems(const QString& title, const QList<Row>& rows) {
    title_->setText(title);
    list_->clear();
    for (const Row& row : rows) {
        // Given the list as parent, the item adds itself and belongs to the list; clear() deletes
        // it.
        auto* item = new QListWidgetItem(row.text, list_);
        item->setData(Qt::UserRole, row.position);
    }
    // sizeHintForRow() is -1 for an empty list, so the font's height is the least. With rows 20
    // high, nine problems give 6 * 20 + 6 = 126 and the rest scroll.
    const int rowHeight = std::max(list_->sizeHintForRow(0), fontMetrics().height());
    list_->setFixedHeight(rowHeight * static_cast<int>(std::min<qsizetype>(rows.size(), mostRows)) + 6);
    // Needed before showing, since the event filter skips moves and resizes while the notice is
    // hidden.
    place();
    raise();
    show();
}

bool CheckNotice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == over_ && isVisible() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        place();
    return QFrame::eventFilter(watched, event);
}

void CheckNotice::place() {
    if (!over_)
        return;
    // mapTo() requires the notice's parent to be an ancestor of the covered widget.
    const QRect area(over_->mapTo(parentWidget(), QPoint(0, 0)), over_->size());
    const int w = std::max(area.width() - 2 * edgeGap - 16, 60);
    // Set before sizeHint() is asked: the title wraps, so its height depends on its width.
    title_->setFixedWidth(w - close_->sizeHint().width() - 14);
    const int h = std::min(sizeHint().height(), area.height() - 2 * edgeGap);
    // bottom() is the last pixel inside, hence the + 1. In an area from 0 to 299, a notice 100
    // high starts at 299 - 8 - 100 + 1 = 192 and leaves 8 pixels below it.
    setGeometry(area.x() + edgeGap, area.bottom() - edgeGap - h + 1, w, std::max(h, 40));
}
