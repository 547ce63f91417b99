/*
 * Flattens one reading of a forum folder into a list of its text files, joining the speeches to
 * their sub-category files through a table keyed by owner, so that the folder is listed once
 * rather than once per speech.
 */
#include "store/ForumTexts.h"

#include "store/ForumFolder.h"

namespace store {

QList<ForumTextFile> ListForumTexts(const QString& storeRoot, const QString& forum) {
    QList<ForumTextFile> files;
    if (!detail::isSafeExistingName(forum))
        return files;
    const auto folder = detail::ForumFolder::read(storeRoot, forum);
    const auto subcats = detail::subcatFilesByOwner(folder);
    files.reserve(folder.speeches.size() + folder.otherFiles.size());
    for (const QString& speech : folder.speeches) {
        files.append({speech, QString(), speech + QLatin1String(".txt")});
        const auto own = subcats.constFind(speech);
        if (own == subcats.constEnd())
            continue;
        for (const auto& sub : *own)
            files.append({speech, sub.name, sub.fileName});
    }
    return files;
}

} // namespace store
