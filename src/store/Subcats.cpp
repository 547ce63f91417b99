#include "store/Subcats.h"

#include "store/ForumFolder.h"
#include "store/Paths.h"

namespace store {

QStringList ListSubcats(const QString& storeRoot, const QString& forum, const QString& name) {
    QStringList names;
    if (!detail::isSafeExistingName(forum))
        return names;
    // A click on a speech lists its sub-categories; most speeches have none, and a big forum is then
    // answered from one listing of its files.
    if (!detail::ForumFolder::mayHoldSubcatsOf(storeRoot, forum, name))
        return names;
    const auto folder = detail::ForumFolder::read(storeRoot, forum);
    for (const auto& sub : detail::subcatFilesOf(folder, name))
        names.append(sub.name);
    return names;
}

QString subcatPath(const QString& storeRoot, const QString& forum, const QString& name, const QString& sub) {
    const auto folder = detail::ForumFolder::read(storeRoot, forum);
    for (const auto& found : detail::subcatFilesOf(folder, name)) {
        if (found.name == sub)
            return folder.dir + found.fileName;
    }
    return folder.dir + name + QLatin1Char('.') + sub;
}

} // namespace store
