#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace store {

// Names kept in one buffer of UTF-16 code units, with where each one starts: a list of 100,000 names is
// two allocations instead of one per name, to make and to drop.
class NameList {
public:
    NameList() = default;
    explicit NameList(const QStringList& names);

    qsizetype size() const { return qsizetype(starts_.size()) - 1; }
    bool isEmpty() const { return starts_.size() == 1; }
    QStringView at(qsizetype k) const { return QStringView(units_.data() + start(k), length(k)); }
    // Where name k starts in units(), and its length.
    std::size_t start(qsizetype k) const { return starts_[std::size_t(k)]; }
    qsizetype length(qsizetype k) const {
        return qsizetype(starts_[std::size_t(k) + 1] - starts_[std::size_t(k)]);
    }
    const char16_t* units() const { return units_.data(); }
    std::size_t unitCount() const { return starts_.back(); }

    void append(QStringView name);
    void append(const NameList& more);
    // For a name decoded in place: room for up to `units` units at the end, then the name's end once
    // written.
    char16_t* room(std::size_t units);
    void endName(std::size_t units) { starts_.push_back(starts_.back() + std::uint32_t(units)); }
    void removeAt(qsizetype k);
    void clear();

    QStringList toStringList() const;

private:
    std::vector<char16_t> units_;          // may run past the last name: room for the next one
    std::vector<std::uint32_t> starts_{0}; // size() + 1 entries: the last one is the end of the last name
};

} // namespace store
