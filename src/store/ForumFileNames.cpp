#include "store/ForumFileNames.h"

#include "store/FileSystem.h"
#include "store/ForumFolder.h"
#include "store/Paths.h"

#include <QFile>

#include <algorithm>

namespace store {

void ForumFileNames::add(const char* name, std::size_t length) {
    spans_.emplace_back(bytes_.size(), length);
    bytes_.append(name, length);
}

ForumFileNames ForumFileNames::of(const QString& storeRoot, const QString& forum) {
    ForumFileNames names;
    if (forum.isEmpty() || !detail::isSafeExistingName(forum))
        return names;
    bool mayHoldLeftovers = false;
    fs::DirLister lister(forumPath(storeRoot, forum) + pathSeparator());
    while (lister.next()) {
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

std::vector<std::string_view> ForumFileNames::sorted() const {
    std::vector<std::string_view> names;
    names.reserve(spans_.size());
    for (std::size_t k = 0; k < spans_.size(); ++k)
        names.push_back(at(k));
    std::sort(names.begin(), names.end());
    return names;
}

bool ForumFileNames::operator==(const ForumFileNames& other) const {
    if (spans_.size() != other.spans_.size())
        return false;
    // A folder that did not change is listed in the same order again: the sort is needed only when
    // the orders differ.
    bool sameOrder = true;
    for (std::size_t k = 0; k < spans_.size() && sameOrder; ++k)
        sameOrder = at(k) == other.at(k);
    return sameOrder || sorted() == other.sorted();
}

} // namespace store
