#include "ui/SpeechList.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// For the code points of the Latin alphabets: the letter without its accent, letter case folded.
constexpr char16_t latinEnd = 0x250;

const std::array<char16_t, latinEnd>& latinBaseLetters() {
    static const std::array<char16_t, latinEnd> table = [] {
        std::array<char16_t, latinEnd> letters{};
        for (char16_t c = 0; c < latinEnd; ++c) {
            QChar base(c);
            if (base.decompositionTag() == QChar::Canonical)
                base = base.decomposition().at(0);
            letters[c] = base.toCaseFolded().unicode();
        }
        // Letters that have no decomposition file under the letter they are written with.
        const std::pair<char16_t, char16_t> ligatures[] = {
            {u'æ', u'a'}, {u'Æ', u'a'}, {u'œ', u'o'}, {u'Œ', u'o'}, {u'ø', u'o'},
            {u'Ø', u'o'}, {u'ß', u's'}, {u'đ', u'd'}, {u'Đ', u'd'}, {u'ð', u'd'},
            {u'Ð', u'd'}, {u'ł', u'l'}, {u'Ł', u'l'}, {u'þ', u't'}, {u'Þ', u't'}};
        for (const auto& [letter, base] : ligatures)
            letters[letter] = base;
        return letters;
    }();
    return table;
}

// A code unit of the sort key: Latin letters without their accent, letter case folded.
inline char16_t keyUnit(char16_t c) {
    return c < latinEnd ? latinBaseLetters()[c] : QChar(c).toCaseFolded().unicode();
}

// The order of names that differ beyond their accents and letter case: their sort keys compared code unit
// by code unit, from unit d on, without making the keys.
int compareKeys(QStringView a, QStringView b, qsizetype d = 0) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype k = d; k < common; ++k) {
        const char16_t x = keyUnit(a[k].unicode()), y = keyUnit(b[k].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Between names of the same sort key: the order ignoring case (e before é), then the exact text.
int compareTies(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded : QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace

QString sortKey(const QString& name) {
    QString key(name.size(), Qt::Uninitialized);
    QChar* out = key.data();
    for (qsizetype k = 0; k < name.size(); ++k)
        out[k] = QChar(keyUnit(name.at(k).unicode()));
    return key;
}

bool nameLess(const QString& a, const QString& b) {
    const int byKey = compareKeys(a, b);
    return byKey != 0 ? byKey < 0 : compareTies(a, b) < 0;
}

int SortedNameModel::rowCount(const QModelIndex& parent) const {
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
    const auto place = std::upper_bound(names_.begin(), names_.end(), name, nameLess);
    const int row = static_cast<int>(place - names_.begin());
    beginInsertRows(QModelIndex(), row, row);
    names_.insert(row, name);
    endInsertRows();
    return row;
}

namespace {

// A name to sort with its sort key, which lives in one buffer shared by all the names of a bulk sort.
struct SortEntry {
    const QString* name;
    const char16_t* key;
    qsizetype size;
};

// The unit of the entry's sort key at depth d, shifted so that the end of the key (0) comes before any
// unit.
inline char32_t unitAt(const SortEntry& entry, qsizetype d) {
    return d < entry.size ? char32_t(entry.key[d]) + 1 : 0;
}

// nameLess on names whose sort keys agree on their first d units.
bool keyedLess(const SortEntry& a, const SortEntry& b, qsizetype d) {
    const qsizetype common = std::min(a.size, b.size);
    for (qsizetype k = d; k < common; ++k) {
        if (a.key[k] != b.key[k])
            return a.key[k] < b.key[k];
    }
    if (a.size != b.size)
        return a.size < b.size;
    return compareTies(*a.name, *b.name) < 0;
}

// Three-way radix quicksort (Bentley and Sedgewick): each step looks at one code unit of the keys, so a
// prefix shared by many names is read once per name instead of once per comparison.
void radixQuicksort(SortEntry* entries, qsizetype count, qsizetype d) {
    while (count > 1) {
        if (count < 12) {
            std::sort(entries, entries + count,
                      [d](const SortEntry& a, const SortEntry& b) { return keyedLess(a, b, d); });
            return;
        }
        // Median of three as the pivot unit.
        char32_t x = unitAt(entries[0], d), y = unitAt(entries[count / 2], d),
                 z = unitAt(entries[count - 1], d);
        const char32_t pivot = std::max(std::min(x, y), std::min(std::max(x, y), z));
        qsizetype lt = 0, i = 0, gt = count;
        while (i < gt) {
            const char32_t unit = unitAt(entries[i], d);
            if (unit < pivot)
                std::swap(entries[lt++], entries[i++]);
            else if (unit > pivot)
                std::swap(entries[i], entries[--gt]);
            else
                ++i;
        }
        radixQuicksort(entries, lt, d);
        radixQuicksort(entries + gt, count - gt, d);
        if (pivot == 0) {
            // Equal keys: the tie order decides.
            std::sort(entries + lt, entries + gt, [](const SortEntry& a, const SortEntry& b) {
                return compareTies(*a.name, *b.name) < 0;
            });
            return;
        }
        entries += lt;
        count = gt - lt;
        ++d;
    }
}

} // namespace

void SortedNameModel::appendSorted(const QStringList& more) {
    if (more.isEmpty())
        return;
    // Every key is made once, into one buffer: no allocation per name, and the sort reads the keys
    // from memory laid out in a row.
    const std::array<const QStringList*, 2> names{&names_, &more};
    std::size_t units = 0;
    for (const QStringList* list : names) {
        for (const QString& name : *list)
            units += static_cast<std::size_t>(name.size());
    }
    const auto keys = std::make_unique_for_overwrite<char16_t[]>(units);
    const auto& latin = latinBaseLetters();
    std::vector<SortEntry> order;
    order.reserve(static_cast<std::size_t>(names_.size() + more.size()));
    char16_t* out = keys.get();
    for (const QStringList* list : names) {
        for (const QString& name : *list) {
            const QChar* in = name.constData();
            for (qsizetype k = 0; k < name.size(); ++k) {
                const char16_t c = in[k].unicode();
                out[k] = c < latinEnd ? latin[c] : QChar(c).toCaseFolded().unicode();
            }
            order.push_back({&name, out, name.size()});
            out += name.size();
        }
    }
    radixQuicksort(order.data(), static_cast<qsizetype>(order.size()), 0);
    QStringList sorted;
    sorted.reserve(static_cast<qsizetype>(order.size()));
    for (const SortEntry& entry : order)
        sorted.append(*entry.name);
    beginResetModel();
    names_ = std::move(sorted);
    endResetModel();
}

void SortedNameModel::removeAt(int row) {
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
    setTextElideMode(Qt::ElideNone);
}

int SpeechList::indexOfIgnoreCase(const QString& name) const {
    const QStringList& names = model_->names();
    // Names equal but for letter case share a sort key, and within it the order ignores case first:
    // they sit side by side where this search lands.
    auto it =
        std::lower_bound(names.begin(), names.end(), name, [](const QString& entry, const QString& wanted) {
            const int byKey = compareKeys(entry, wanted);
            return byKey != 0 ? byKey < 0 : QString::compare(entry, wanted, Qt::CaseInsensitive) < 0;
        });
    if (it != names.end() && QString::compare(*it, name, Qt::CaseInsensitive) == 0)
        return static_cast<int>(it - names.begin());
    return -1;
}

int SpeechList::indexOfName(const QString& name) const {
    const int first = indexOfIgnoreCase(name);
    if (first < 0)
        return -1;
    for (int row = first; row < count() && QString::compare(item(row), name, Qt::CaseInsensitive) == 0;
         ++row) {
        if (item(row) == name)
            return row;
    }
    return first;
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
        QToolTip::showText(help->globalPos(), name, viewport(), visualRect(index));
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
