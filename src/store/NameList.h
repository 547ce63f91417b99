#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace store {

// Names kept in one buffer of UTF-16 code units, with where each one starts: a list of 100,000 names is
// two allocations instead of one per name, to make, to reorder and to drop.
class NameList {
public:
    NameList() = default;
    explicit NameList(const QStringList& names);

    qsizetype size() const { return qsizetype(starts_.size()) - 1; }
    bool isEmpty() const { return starts_.size() == 1; }
    QStringView at(qsizetype k) const {
        return QStringView(units_.data() + starts_[std::size_t(k)], length(k));
    }
    // Where name k starts in units(), and its length.
    std::size_t start(qsizetype k) const { return starts_[std::size_t(k)]; }
    qsizetype length(qsizetype k) const {
        return qsizetype(starts_[std::size_t(k) + 1] - starts_[std::size_t(k)]);
    }
    const char16_t* units() const { return units_.data(); }
    std::size_t unitCount() const { return units_.size(); }

    void append(QStringView name);
    void append(const NameList& more);
    void insert(qsizetype k, QStringView name);
    void removeAt(qsizetype k);
    void clear();

    // The names in the given order: order[k] is the index of the name that goes to place k.
    NameList reordered(const std::vector<std::uint32_t>& order) const;
    QStringList toStringList() const;
    bool operator==(const QStringList& names) const;

private:
    std::vector<char16_t> units_;
    std::vector<std::uint32_t> starts_{0}; // size() + 1 entries: the last one is the end of the last name
};

} // namespace store
