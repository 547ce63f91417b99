#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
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
    // The names listed here and not in `older` (the files that came since it was listed), decoded.
    QStringList namesNotIn(const ForumFileNames& older) const;
    void add(const char* name, std::size_t length);
    // Calls f(name, length) for each name, in the order listed.
    template <typename F> void forEach(F&& f) const {
        for (std::size_t begin = 0; begin < bytes_.size();) {
            const std::size_t end = bytes_.find('\0', begin);
            f(bytes_.data() + begin, end - begin);
            begin = end + 1;
        }
    }

private:
    std::vector<std::string_view> sorted() const;

    std::string bytes_; // each name followed by a 0 byte, which no file name holds
    std::size_t count_ = 0;
    // Two sums of a hash of every name, the same in any order: two big listings are told apart without
    // sorting a million names.
    std::uint64_t sumA_ = 0;
    std::uint64_t sumB_ = 0;
};

} // namespace store
