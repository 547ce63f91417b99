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
        // Once a speech has sub-categories the window shows only those: its ".txt" file keeps an old text
        // that no one sees, and offering it would copy that.
        const auto own = subcats.constFind(speech);
        if (own == subcats.constEnd() || own->isEmpty()) {
            files.append({speech, QString(), speech + QLatin1String(".txt")});
            continue;
        }
        for (const auto& sub : *own)
            files.append({speech, sub.name, sub.fileName});
    }
    return files;
}

} // namespace store
