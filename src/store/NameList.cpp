/*
 * Packs the text of many names end to end in one growing buffer and records where each one ends.
 * room() hands out space after the last name and endName() turns what was written there into a
 * name, so they are called in that order.
 */
#include "store/NameList.h"

#include <algorithm>

namespace store {

NameList::NameList(const QStringList& names) {
    starts_.reserve(std::size_t(names.size()) + 1);
    for (const QString& name : names)
        append(name);
}

char16_t* NameList::room(std::size_t units) {
    const std::size_t needed = unitCount() + units;
    // Growing may move the buffer, which ends the life of earlier pointers and views into it.
    if (units_.size() < needed)
        units_.resize(std::max(needed, 2 * units_.size()));
    return units_.data() + unitCount();
}

void NameList::append(QStringView name) {
    const auto* begin = reinterpret_cast<const char16_t*>(name.utf16());
    std::copy(begin, begin + name.size(), room(std::size_t(name.size())));
    endName(std::size_t(name.size()));
}

void NameList::append(const NameList& more) {
    const auto offset = std::uint32_t(unitCount());
    std::copy(more.units(), more.units() + more.unitCount(), room(more.unitCount()));
    starts_.reserve(starts_.size() + more.starts_.size() - 1);
    // Entry 0 of `more` is its own starting 0, which our last end already stands for.
    for (std::size_t k = 1; k < more.starts_.size(); ++k)
        starts_.push_back(offset + more.starts_[k]);
}

void NameList::removeAt(qsizetype k) {
    // With starts_ {0, 3, 7, 9} and k = 1, units 3 to 6 go and starts_ ends as {0, 3, 5}.
    const std::uint32_t begin = starts_[std::size_t(k)], end = starts_[std::size_t(k) + 1];
    units_.erase(units_.begin() + begin, units_.begin() + end);
    starts_.erase(starts_.begin() + k + 1);
    for (std::size_t next = std::size_t(k) + 1; next < starts_.size(); ++next)
        starts_[next] -= end - begin;
}

void NameList::clear() {
    units_ = {};
    // size() and unitCount() need this one entry even in an empty list.
    starts_ = {0};
}

QStringList NameList::toStringList() const {
    QStringList names;
    names.reserve(size());
    for (qsizetype k = 0; k < size(); ++k)
        names.append(at(k).toString());
    return names;
}

} // namespace store
