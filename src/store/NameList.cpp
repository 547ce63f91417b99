#include "store/NameList.h"

#include <algorithm>

namespace store {

NameList::NameList(const QStringList& names) {
    starts_.reserve(std::size_t(names.size()) + 1);
    for (const QString& name : names)
        append(name);
}

void NameList::append(QStringView name) {
    const auto* begin = reinterpret_cast<const char16_t*>(name.utf16());
    units_.insert(units_.end(), begin, begin + name.size());
    starts_.push_back(std::uint32_t(units_.size()));
}

void NameList::append(const NameList& more) {
    const auto offset = std::uint32_t(units_.size());
    units_.insert(units_.end(), more.units_.begin(), more.units_.end());
    starts_.reserve(starts_.size() + more.starts_.size() - 1);
    for (std::size_t k = 1; k < more.starts_.size(); ++k)
        starts_.push_back(offset + more.starts_[k]);
}

void NameList::insert(qsizetype k, QStringView name) {
    const auto* begin = reinterpret_cast<const char16_t*>(name.utf16());
    const std::size_t at = starts_[std::size_t(k)];
    units_.insert(units_.begin() + std::ptrdiff_t(at), begin, begin + name.size());
    starts_.insert(starts_.begin() + k + 1, std::uint32_t(at + std::size_t(name.size())));
    for (std::size_t next = std::size_t(k) + 2; next < starts_.size(); ++next)
        starts_[next] += std::uint32_t(name.size());
}

void NameList::removeAt(qsizetype k) {
    const std::uint32_t begin = starts_[std::size_t(k)], end = starts_[std::size_t(k) + 1];
    units_.erase(units_.begin() + begin, units_.begin() + end);
    starts_.erase(starts_.begin() + k + 1);
    for (std::size_t next = std::size_t(k) + 1; next < starts_.size(); ++next)
        starts_[next] -= end - begin;
}

void NameList::clear() {
    units_ = {};
    starts_ = {0};
}

NameList NameList::reordered(const std::vector<std::uint32_t>& order) const {
    NameList result;
    result.units_.resize(units_.size());
    result.starts_.resize(order.size() + 1);
    char16_t* out = result.units_.data();
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::uint32_t from = starts_[order[k]], to = starts_[order[k] + 1];
        out = std::copy(units_.data() + from, units_.data() + to, out);
        result.starts_[k + 1] = std::uint32_t(out - result.units_.data());
    }
    result.units_.resize(std::size_t(out - result.units_.data()));
    return result;
}

QStringList NameList::toStringList() const {
    QStringList names;
    names.reserve(size());
    for (qsizetype k = 0; k < size(); ++k)
        names.append(at(k).toString());
    return names;
}

bool NameList::operator==(const QStringList& names) const {
    if (names.size() != size())
        return false;
    for (qsizetype k = 0; k < size(); ++k) {
        if (at(k) != names.at(k))
            return false;
    }
    return true;
}

} // namespace store
