#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace store {

// The names of a forum's visible files (hidden entries and save leftovers left out), as the system
// gives their bytes, kept in one buffer in the order listed: compared whole, in any order, to tell
// whether the forum changed. One buffer rather than a string per name, and no sort until two of them
// are compared, because the watcher takes it again after every save.
class ForumFileNames {
public:
    static ForumFileNames of(const QString& storeRoot, const QString& forum);
    bool operator==(const ForumFileNames& other) const;
    void add(const char* name, std::size_t length);

private:
    std::string_view at(std::size_t k) const {
        return std::string_view(bytes_).substr(spans_[k].first, spans_[k].second);
    }
    std::vector<std::string_view> sorted() const;

    std::string bytes_;
    std::vector<std::pair<std::size_t, std::size_t>> spans_; // where each name is in bytes_, and its length
};

} // namespace store
