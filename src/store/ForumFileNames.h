#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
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
    std::vector<std::string_view> sorted() const;

    std::string bytes_; // each name followed by a 0 byte, which no file name holds
    std::size_t count_ = 0;
};

} // namespace store
