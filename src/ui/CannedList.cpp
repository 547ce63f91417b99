/*
 * Keeps names sorted by nameLess and shows them in a list view that chooses an entry when the left
 * button is released, not when it is pressed. The view hands additions and removals to its model,
 * which decides the rows, so callers should work with the row numbers returned. Mouse and key
 * handlers select through setItemIndex and then emit selectionReported, whereas setItemIndex
 * called from code emits no signal of this class. The leftPressed_ flag ties press, release and
 * double-click together.
 */
#include "ui/CannedList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

// The exact spelling decides only when the folded names tie, so different spellings never count as
// equal. "aide", "Aide" and "Bord" sort as "Aide", "aide", "Bord": the first two share a folded
// key, then 'A' (65) comes before 'a' (97).
bool nameLess(const QString& a, const QString& b) {
    const int folded = QString::compare(a.toCaseFolded(), b.toCaseFolded(), Qt::CaseSensitive);
    if (folded != 0)
        return folded < 0;
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

int SortedNameModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is an entry, and entries have no children.
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant SortedNameModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= names_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return names_.at(index.row());
    return {};
}

void SortedNameModel::clear() {
    if (names_.isEmpty())
        return;
    beginResetModel();
    names_.clear();
    endResetModel();
}

int SortedNameModel::insertSorted(const QString& name) {
    // upper_bound places a duplicate after its equals: adding "Bord" to "Aide", "Bord", "Zone"
    // gives row 2. Nothing here refuses duplicates.
    const auto place = std::upper_bound(names_.begin(), names_.end(), name, nameLess);
    const int row = static_cast<int>(place - names_.begin());
    // Views must be told the final row before names_ changes, so that they can shift their
    // selection with the entries.
    beginInsertRows(QModelIndex(), row, row);
    names_.insert(row, name);
    endInsertRows();
    return row;
}

void SortedNameModel::appendSorted(const QStringList& more) {
    if (more.isEmpty())
        return;
    // Folding each name once and comparing the folded keys code unit by code unit is many times faster
    // than folding inside every comparison; the order is nameLess's.
    struct Keyed {
        QString key;
        QString name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<std::size_t>(names_.size() + more.size()));
    for (const QString& name : std::as_const(names_))
        keyed.push_back({name.toCaseFolded(), name});
    for (const QString& name : more)
        keyed.push_back({name.toCaseFolded(), name});
    // Entries that tie on both key and name are identical strings, so an unstable sort is enough.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int byKey = QString::compare(a.key, b.key, Qt::CaseSensitive);
        return byKey != 0 ? byKey < 0 : QString::compare(a.name, b.name, Qt::CaseSensitive) < 0;
    });
    QStringList sorted;
    sorted.reserve(static_cast<qsizetype>(keyed.size()));
    for (Keyed& entry : keyed)
        sorted.append(std::move(entry.name));
    // The new list is complete before the reset begins, which keeps the reset short and replaces
    // one notification per name. Views lose their selection and current row in a reset.
    beginResetModel();
    names_ = std::move(sorted);
    endResetModel();
}

void SortedNameModel::removeAt(int row) {
    // Also covers the -1 that the lookups return for "no row".
    if (row < 0 || row >= names_.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    names_.removeAt(row);
    endRemoveRows();
}

namespace {

// Every entry is one line of the list's fixed item height.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    explicit FixedHeightDelegate(CannedList* list) : QStyledItemDelegate(list), list_(list) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The height is read from the list at each call, so a later setItemHeight takes effect;
        // the width stays the base delegate's.
        size.setHeight(list_->itemHeight());
        return size;
    }

private:
    CannedList* list_;
};

} // namespace

CannedList::CannedList(QWidget* parent) : QListView(parent), model_(new SortedNameModel(this)) {
    setModel(model_);
    setItemDelegate(new FixedHeightDelegate(this));
    // The view may measure one entry and reuse its size, which holds because the delegate gives
    // all rows the same height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
}

int CannedList::indexOfIgnoreCase(const QString& name) const {
    const QStringList& names = model_->names();
    // The list is ordered by the folded name, so a binary search finds the first candidate.
    auto it =
        std::lower_bound(names.begin(), names.end(), name, [](const QString& entry, const QString& key) {
            return QString::compare(entry, key, Qt::CaseInsensitive) < 0;
        });
    // lower_bound yields the first entry not below the name, which may be a different one, so
    // equality is tested separately. Looking up "AIDE" among "Aide" and "aide" returns the row of
    // "Aide".
    if (it != names.end() && QString::compare(*it, name, Qt::CaseInsensitive) == 0)
        return static_cast<int>(it - names.begin());
    return -1;
}

int CannedList::itemIndex() const {
    // Reads the selection, not the current index; the two can differ, and keyPressEvent compares
    // them.
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void CannedList::setItemIndex(int row) {
    if (row < 0 || row >= count()) {
        selectionModel()->clearSelection();
        // The current index must go too: keyPressEvent would otherwise take a leftover current row
        // for a new choice at the next key.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex index = model_->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void CannedList::clear() {
    model_->clear();
}

int CannedList::add(const QString& name) {
    return model_->insertSorted(name);
}

void CannedList::addAll(const QStringList& names) {
    model_->appendSorted(names);
}

void CannedList::removeAt(int row) {
    model_->removeAt(row);
}

void CannedList::setItemHeight(int height) {
    // A zero or negative height becomes one pixel.
    itemHeight_ = std::max(1, height);
    // Uniform item sizes are cached by the view; a new layout picks up the new height.
    doItemsLayout();
}

// The base handler is not called, so a press selects nothing. Each press overwrites leftPressed_:
// pressing the right button while the left is held cancels the pending choice.
void CannedList::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    leftPressed_ = event->button() == Qt::LeftButton;
    emit mouseDown(event->button(), event->position().toPoint());
    event->accept();
}

void CannedList::mouseReleaseEvent(QMouseEvent* event) {
    // The release that ends a double-click stops here because the flag was cleared, so the entry
    // is not reported twice.
    if (event->button() != Qt::LeftButton || !leftPressed_) {
        event->accept();
        return;
    }
    leftPressed_ = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        // Selecting before emitting lets receivers read the new row from itemIndex().
        setItemIndex(index.row());
        emit selectionReported(index.row());
    } else if (itemIndex() < 0) {
        // A click on blank space keeps an existing selection and reports nothing; -1 is sent only
        // when no entry was selected.
        emit selectionReported(-1);
    }
    event->accept();
}

void CannedList::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click: the first click has already selected the entry.
    leftPressed_ = false;
    emit mouseDown(event->button(), event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        emit entryDoubleClicked(index.isValid() ? index.row() : -1);
    }
    event->accept();
}

void CannedList::mouseMoveEvent(QMouseEvent* event) {
    // No drag selection: the entry is chosen where the button is released.
    event->accept();
}

void CannedList::keyPressEvent(QKeyEvent* event) {
    const int before = itemIndex();
    QListView::keyPressEvent(event);
    const int after = currentIndex().isValid() ? currentIndex().row() : -1;
    // Moving from row 2 to row 3 is reported, while a key that leaves the selected row as it was
    // is not. The last test selects the row again if the base handler deselected it without
    // moving.
    if (after >= 0 && (after != before || itemIndex() != after)) {
        setItemIndex(after);
        emit selectionReported(after);
    }
}
