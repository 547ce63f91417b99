/*
 * Packs the names of a forum's visible files into one buffer, and keeps a count and two hash sums
 * up to date as each name goes in. A listing is built by of(), which reads the folder once, and a
 * second time in full when some name looks like a save's temporary file. Two listings are then
 * compared with operator==, or subtracted with namesNotIn() to find the new files. Sorting happens
 * only in those comparisons, on views that point into the buffer and so must not outlive it or a
 * later add().
 */
#include "store/ForumFileNames.h"

#include "store/FileSystem.h"
#include "store/ForumFolder.h"
#include "store/Paths.h"

#include <QFile>

#include <algorithm>
#include <iterator>

namespace store {

namespace {

// Listings of more names than this are compared by their sums of hashes, smaller ones name by name.
constexpr std::size_t kCompareBySums = 10000;

// FNV-1a, then a different finish for each of the two sums.
std::uint64_t hashOf(const char* name, std::size_t length) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t k = 0; k < length; ++k)
        h = (h ^ static_cast<unsigned char>(name[k])) * 0x100000001b3ull;
    return h;
}

// Scrambles the hash so that the second sum does not follow from the first: two sets of names
// whose plain sums agree by chance will hardly agree here too.
std::uint64_t mixed(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

} // namespace

void ForumFileNames::add(const char* name, std::size_t length) {
    bytes_.append(name, length);
    bytes_.push_back('\0');
    ++count_;
    const std::uint64_t h = hashOf(name, length);
    // Unsigned addition wraps around and gives the same sum in any order, so listings in different
    // orders still match.
    sumA_ += h;
    sumB_ += mixed(h);
}

ForumFileNames ForumFileNames::of(const QString& storeRoot, const QString& forum) {
    ForumFileNames names;
    // An empty or refused forum name gives an empty listing, as does a folder that cannot be
    // opened.
    if (forum.isEmpty() || !detail::isSafeExistingName(forum))
        return names;
    bool mayHoldLeftovers = false;
    fs::DirLister lister(forumPath(storeRoot, forum) + pathSeparator());
    while (lister.next()) {
        // Tested on each entry before the hidden and type filters, so it may ask for the full
        // reading needlessly but does not miss a leftover.
        mayHoldLeftovers = mayHoldLeftovers || detail::hasTemporaryForm(lister.name(), lister.nameLength());
        if (!lister.isHidden() && lister.type() == fs::EntryType::File)
            names.add(lister.name(), lister.nameLength());
    }
    if (mayHoldLeftovers) {
        // Telling our save leftovers apart takes the folder's full reading.
        names = ForumFileNames();
        const auto folder = detail::ForumFolder::read(storeRoot, forum);
        for (const QString& speech : folder.speeches) {
            // The folder's reading cut ".txt" off the speech names; it is put back so that the
            // bytes match those of a direct listing.
            const QByteArray name = QFile::encodeName(speech + QLatin1String(".txt"));
            names.add(name.constData(), std::size_t(name.size()));
        }
        for (const QString& file : folder.otherFiles) {
            const QByteArray name = QFile::encodeName(file);
            names.add(name.constData(), std::size_t(name.size()));
        }
    }
    return names;
}

QStringList ForumFileNames::namesNotIn(const ForumFileNames& older) const {
    const std::vector<std::string_view> mine = sorted();
    const std::vector<std::string_view> theirs = older.sorted();
    std::vector<std::string_view> came;
    // set_difference needs both ranges sorted by the same byte order, which sorted() gives.
    std::set_difference(mine.begin(), mine.end(), theirs.begin(), theirs.end(), std::back_inserter(came));
    QStringList names;
    for (const std::string_view name : came)
        names << QFile::decodeName(QByteArray(name.data(), qsizetype(name.size())));
    return names;
}

std::vector<std::string_view> ForumFileNames::sorted() const {
    std::vector<std::string_view> names;
    names.reserve(count_);
    for (std::size_t begin = 0; begin < bytes_.size();) {
        // A 0 byte is always found, since add() ends each name with one. "a\0bc\0" gives the views
        // (0, 1) and (2, 2).
        const std::size_t end = bytes_.find('\0', begin);
        names.push_back(std::string_view(bytes_).substr(begin, end - begin));
        begin = end + 1;
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ForumFileNames::operator==(const ForumFileNames& other) const {
    // A folder that did not change is listed in the same order again: the sort is needed only when
    // the orders differ.
    if (count_ != other.count_ || sumA_ != other.sumA_ || sumB_ != other.sumB_)
        return false;
    // Equal sums settle it for more than 10000 names; at or below that, the names themselves
    // decide.
    return bytes_ == other.bytes_ || count_ > kCompareBySums || sorted() == other.sorted();
}

} // namespace store
