// The sorted names of the canned list: the order, the insertion and the removal.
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
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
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
int compareTies(QStringView a, QStringView b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded : a.compare(b, Qt::CaseSensitive);
}

} // namespace

QString sortKey(const QString& name) {
    QString key(name.size(), Qt::Uninitialized);
    QChar* out = key.data();
    for (qsizetype k = 0; k < name.size(); ++k)
        out[k] = QChar(keyUnit(name.at(k).unicode()));
    return key;
}

bool nameLess(QStringView a, QStringView b) {
    const int byKey = compareKeys(a, b);
    return byKey != 0 ? byKey < 0 : compareTies(a, b) < 0;
}

int SortedNameModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QModelIndex SortedNameModel::index(int row, int column, const QModelIndex& parent) const {
    return row >= 0 && row < count() && column == 0 && !parent.isValid() ? createIndex(row, 0)
                                                                         : QModelIndex();
}

QVariant SortedNameModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return nameAt(index.row()).toString();
    return {};
}

QStringList SortedNameModel::namesInOrder() const {
    QStringList names;
    names.reserve(count());
    for (int row = 0; row < count(); ++row)
        names.append(nameAt(row).toString());
    return names;
}

void SortedNameModel::clear() {
    if (rows_.empty())
        return;
    beginResetModel();
    names_.clear();
    rows_ = {};
    endResetModel();
}

int SortedNameModel::insertSorted(const QString& name) {
    int low = 0, high = count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (nameLess(name, nameAt(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    beginInsertRows(QModelIndex(), low, low);
    names_.append(name);
    rows_.insert(rows_.begin() + low, static_cast<std::uint32_t>(names_.size() - 1));
    endInsertRows();
    return low;
}

namespace {

// A name during the sort: the next four units of its sort key from the depth being sorted, packed so that
// comparing the numbers compares the units (0 past the key's end, before any unit).
struct KeyedName {
    std::uint64_t prefix;
    std::uint32_t name;
};

// Sorts names by their sort keys (every unit of which is above 0), then by the tie order: an MSD sort
// four key units at a time, each step a radix sort of the 64-bit prefixes, so that neither a key nor a
// name is compared unit by unit but where few names are left.
class NameSorter {
public:
    NameSorter(const store::NameList& names, const char16_t* keys) : names_(names), keys_(keys) {}

    void sort(KeyedName* entries, std::size_t count) {
        scratch_.resize(count);
        sortFrom(entries, count, 0);
    }

private:
    std::uint64_t prefixAt(std::uint32_t name, qsizetype depth) const {
        const char16_t* key = keys_ + names_.start(name) + depth;
        const qsizetype left = names_.length(name) - depth;
        if (left >= 4)
            return (std::uint64_t(key[0]) << 48) | (std::uint64_t(key[1]) << 32) |
                   (std::uint64_t(key[2]) << 16) | std::uint64_t(key[3]);
        std::uint64_t prefix = 0;
        for (qsizetype k = 0; k < 4; ++k)
            prefix = (prefix << 16) | (k < left ? key[k] : 0);
        return prefix;
    }

    // nameLess on two names whose keys agree on their first `depth` units.
    bool lessFrom(std::uint32_t a, std::uint32_t b, qsizetype depth) const {
        const qsizetype lengthA = names_.length(a), lengthB = names_.length(b);
        const char16_t* keyA = keys_ + names_.start(a);
        const char16_t* keyB = keys_ + names_.start(b);
        for (qsizetype k = depth; k < std::min(lengthA, lengthB); ++k) {
            if (keyA[k] != keyB[k])
                return keyA[k] < keyB[k];
        }
        if (lengthA != lengthB)
            return lengthA < lengthB;
        return compareTies(names_.at(a), names_.at(b)) < 0;
    }

    void sortFrom(KeyedName* entries, std::size_t count, qsizetype depth) {
        std::uint64_t differing = 0;
        for (;; depth += 4) {
            if (count < 32) {
                std::sort(entries, entries + count, [this, depth](const KeyedName& a, const KeyedName& b) {
                    return lessFrom(a.name, b.name, depth);
                });
                return;
            }
            const std::uint64_t shared = entries[0].prefix = prefixAt(entries[0].name, depth);
            for (std::size_t k = 1; k < count; ++k) {
                entries[k].prefix = prefixAt(entries[k].name, depth);
                differing |= entries[k].prefix ^ shared;
            }
            if (differing != 0)
                break;
            // One prefix for all (a start that every name shares): on to the next four units.
            if ((shared & 0xFFFF) == 0) {
                sortTies(entries, count);
                return;
            }
        }
        sortByPrefix(entries, count, differing);
        for (std::size_t first = 0; first < count;) {
            std::size_t end = first + 1;
            while (end < count && entries[end].prefix == entries[first].prefix)
                ++end;
            if (end - first > 1) {
                if ((entries[first].prefix & 0xFFFF) == 0)
                    sortTies(entries + first, end - first);
                else
                    sortFrom(entries + first, end - first, depth + 4);
            }
            first = end;
        }
    }

    // Names of equal keys (the keys end within the prefix they share): the tie order decides.
    void sortTies(KeyedName* entries, std::size_t count) const {
        std::sort(entries, entries + count, [this](const KeyedName& a, const KeyedName& b) {
            return compareTies(names_.at(a.name), names_.at(b.name)) < 0;
        });
    }

    // Least significant byte first, over the bytes that differ between the prefixes only; comparisons
    // for a few names, where clearing the counts would cost more than the sort.
    void sortByPrefix(KeyedName* entries, std::size_t count, std::uint64_t differing) {
        if (count < 128) {
            std::sort(entries, entries + count,
                      [](const KeyedName& a, const KeyedName& b) { return a.prefix < b.prefix; });
            return;
        }
        KeyedName* from = entries;
        KeyedName* to = scratch_.data();
        for (int shift = 0; shift < 64; shift += 8) {
            if (((differing >> shift) & 0xFF) == 0)
                continue;
            std::array<std::size_t, 256> place{};
            for (std::size_t k = 0; k < count; ++k)
                ++place[(from[k].prefix >> shift) & 0xFF];
            std::size_t sum = 0;
            for (std::size_t& p : place)
                sum += std::exchange(p, sum);
            for (std::size_t k = 0; k < count; ++k)
                to[place[(from[k].prefix >> shift) & 0xFF]++] = from[k];
            std::swap(from, to);
        }
        if (from != entries)
            std::copy(from, from + count, entries);
    }

    const store::NameList& names_;
    const char16_t* keys_;
    std::vector<KeyedName> scratch_;
};

} // namespace

std::vector<std::uint32_t> nameOrder(const store::NameList& names) {
    const auto count = static_cast<std::size_t>(names.size());
    std::vector<std::uint32_t> order(count);
    for (std::size_t k = 0; k < count; ++k)
        order[k] = static_cast<std::uint32_t>(k);
    // Every key is made once, into one buffer laid out as the names are.
    const auto keys = std::make_unique_for_overwrite<char16_t[]>(names.unitCount());
    const char16_t* const latin = latinBaseLetters().data();
    const char16_t* in = names.units();
    const char16_t* const end = in + names.unitCount();
    char16_t* out = keys.get();
    bool zeroUnit = false;
    for (; in != end; ++in, ++out) {
        const char16_t c = *in;
        const char16_t unit = c < latinEnd ? latin[c] : QChar(c).toCaseFolded().unicode();
        *out = unit;
        zeroUnit |= unit == 0;
    }
    if (zeroUnit) {
        // A key unit 0 would read as the key's end: names holding one are sorted by comparisons.
        std::sort(order.begin(), order.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return nameLess(names.at(a), names.at(b)); });
        return order;
    }
    std::vector<KeyedName> entries(count);
    for (std::size_t k = 0; k < count; ++k)
        entries[k].name = order[k];
    NameSorter(names, keys.get()).sort(entries.data(), count);
    for (std::size_t k = 0; k < count; ++k)
        order[k] = entries[k].name;
    return order;
}

void SortedNameModel::appendSorted(const QStringList& more) {
    if (more.isEmpty())
        return;
    store::NameList all = names_;
    all.append(store::NameList(more));
    replaceAll(std::move(all));
}

void SortedNameModel::replaceAll(store::NameList names) {
    std::vector<std::uint32_t> rows = nameOrder(names);
    beginResetModel();
    names_ = std::move(names);
    rows_ = std::move(rows);
    endResetModel();
}

void SortedNameModel::removeAt(int row) {
    if (row < 0 || row >= count())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    const std::uint32_t removed = rows_[static_cast<std::size_t>(row)];
    rows_.erase(rows_.begin() + row);
    names_.removeAt(removed);
    for (std::uint32_t& index : rows_) {
        if (index > removed)
            --index;
    }
    endRemoveRows();
}

// The list's searches by name follow the model's order.
int SpeechList::indexOfIgnoreCase(const QString& name) const {
    // Names equal but for letter case share a sort key, and within it the order ignores case first:
    // they sit side by side where this search lands.
    int low = 0, high = count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const QStringView entry = itemView(middle);
        const int byKey = compareKeys(entry, name);
        if (byKey != 0 ? byKey < 0 : entry.compare(name, Qt::CaseInsensitive) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < count() && itemView(low).compare(name, Qt::CaseInsensitive) == 0)
        return low;
    return -1;
}

int SpeechList::indexOfName(const QString& name) const {
    const int first = indexOfIgnoreCase(name);
    if (first < 0)
        return -1;
    for (int row = first; row < count() && itemView(row).compare(name, Qt::CaseInsensitive) == 0; ++row) {
        if (itemView(row) == name)
            return row;
    }
    return first;
}
