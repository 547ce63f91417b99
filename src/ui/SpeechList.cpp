// The canned list's view: selection, hints, tooltips and the mouse and keys it reports.
#include "ui/SpeechList.h"

#include "ui/PlainText.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace {

// Every entry is one line of the list's fixed item height.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    explicit FixedHeightDelegate(SpeechList* list) : QStyledItemDelegate(list), list_(list) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(list_->itemHeight());
        return size;
    }

private:
    SpeechList* list_;
};

} // namespace

SpeechList::SpeechList(QWidget* parent) : QListView(parent), model_(new SortedNameModel(this)) {
    setModel(model_);
    setItemDelegate(new FixedHeightDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A name wider than the list ends in "…"; its tooltip shows it whole.
    setTextElideMode(Qt::ElideRight);
}

QString SpeechList::item(int row) const {
    return row >= 0 && row < count() ? itemView(row).toString() : QString();
}

bool SpeechList::holds(const QStringList& names) const {
    if (names.size() != count())
        return false;
    for (int row = 0; row < count(); ++row) {
        if (itemView(row) != names.at(row))
            return false;
    }
    return true;
}

int SpeechList::itemIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void SpeechList::setItemIndex(int row) {
    if (row < 0 || row >= count()) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex index = model_->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void SpeechList::clear() {
    model_->clear();
}

int SpeechList::add(const QString& name) {
    return model_->insertSorted(name);
}

void SpeechList::addAll(const QStringList& names) {
    model_->appendSorted(names);
}

void SpeechList::setAll(store::NameList names) {
    if (names.isEmpty())
        model_->clear();
    else
        model_->replaceAll(std::move(names));
}

void SpeechList::removeAt(int row) {
    model_->removeAt(row);
}

void SpeechList::setEmptyHint(const QString& hint) {
    if (hint == emptyHint_)
        return;
    emptyHint_ = hint;
    viewport()->update();
}

void SpeechList::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (count() > 0 || emptyHint_.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(6, 6, -6, -6),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, emptyHint_);
}

bool SpeechList::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QListView::viewportEvent(event);
    // The whole name of an entry that the list's width cuts; none for an entry shown whole.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString name = index.isValid() ? item(index.row()) : QString();
    const int room = visualRect(index).width() -
                     2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    if (!name.isEmpty() && fontMetrics().horizontalAdvance(name) > room)
        QToolTip::showText(help->globalPos(), plaintext::toolTip(name), viewport(), visualRect(index));
    else
        QToolTip::hideText();
    return true;
}

void SpeechList::setItemHeight(int height) {
    itemHeight_ = std::max(1, height);
    // Uniform item sizes are cached by the view; a new layout picks up the new height.
    doItemsLayout();
}

void SpeechList::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    leftPressed_ = event->button() == Qt::LeftButton;
    emit mouseDown(event->button(), event->position().toPoint());
    event->accept();
}

void SpeechList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !leftPressed_) {
        event->accept();
        return;
    }
    leftPressed_ = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        setItemIndex(index.row());
        emit selectionReported(index.row());
    } else if (itemIndex() < 0) {
        emit selectionReported(-1);
    }
    event->accept();
}

void SpeechList::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click: the first click has already selected the entry.
    leftPressed_ = false;
    emit mouseDown(event->button(), event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        emit entryDoubleClicked(index.isValid() ? index.row() : -1);
    }
    event->accept();
}

void SpeechList::contextMenuEvent(QContextMenuEvent* event) {
    // A right click opens the menu from its mouse press; a menu key the window system turned into a
    // context-menu request opens it at the selected entry.
    if (event->reason() != QContextMenuEvent::Mouse)
        emit menuKeyPressed();
    event->accept();
}

void SpeechList::mouseMoveEvent(QMouseEvent* event) {
    // No drag selection: the entry is chosen where the button is released.
    event->accept();
}

void SpeechList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        emit menuKeyPressed();
        event->accept();
        return;
    }
    const int before = itemIndex();
    QListView::keyPressEvent(event);
    const int after = currentIndex().isValid() ? currentIndex().row() : -1;
    if (after >= 0 && (after != before || itemIndex() != after)) {
        setItemIndex(after);
        emit selectionReported(after);
    }
}
