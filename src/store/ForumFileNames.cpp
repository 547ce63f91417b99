/*
 * Takes a snapshot of a forum's file names and tells whether two snapshots hold the same names.
 * One pass over the folder is enough unless a name has the form of a save's temporary file; the
 * folder is then read again in full and the snapshot rebuilt from the sorted-out lists. Comparison
 * tries the cheap tests first, the count and then the raw buffer, before it sorts.
 */
#include "store/ForumFileNames.h"

#include "store/FileSystem.h"
#include "store/ForumFolder.h"
#include "store/Paths.h"

#include <QFile>

#include <algorithm>

namespace store {

void ForumFileNames::add(const char* name, std::size_t length) {
    bytes_.append(name, length);
    bytes_.push_back('\0');
    ++count_;
}

ForumFileNames ForumFileNames::of(const QString& storeRoot, const QString& forum) {
    ForumFileNames names;
    if (forum.isEmpty() || !detail::isSafeExistingName(forum))
        return names;
    bool mayHoldLeftovers = false;
    fs::DirLister lister(forumPath(storeRoot, forum) + pathSeparator());
    while (lister.next()) {
        // Tested before the hidden and type checks, so a hidden entry of this form also leads to
        // the full reading.
        mayHoldLeftovers = mayHoldLeftovers || detail::hasTemporaryForm(lister.name(), lister.nameLength());
        if (!lister.isHidden() && lister.type() == fs::EntryType::File)
            names.add(lister.name(), lister.nameLength());
    }
    if (mayHoldLeftovers) {
        // Telling our save leftovers apart takes the folder's full reading.
        names = ForumFileNames();
        const auto folder = detail::ForumFolder::read(storeRoot, forum);
        for (const QString& speech : folder.speeches) {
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

// The views point into bytes_, so they hold only while this object lives and gets no further name.
std::vector<std::string_view> ForumFileNames::sorted() const {
    std::vector<std::string_view> names;
    names.reserve(count_);
    // With "ab", 0, "c", 0 in the buffer, the views cover bytes 0-1 and 3, and begin stops at 5,
    // the size.
    for (std::size_t begin = 0; begin < bytes_.size();) {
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
    return count_ == other.count_ && (bytes_ == other.bytes_ || sorted() == other.sorted());
}

} // namespace store
