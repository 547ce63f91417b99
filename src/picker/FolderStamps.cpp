#include "picker/FolderStamps.h"

#include "store/Paths.h"
#include "store/Scan.h"

#include <QDateTime>

namespace picker {

namespace {

// Longer than the coarsest clock of a file system the store may live on (FAT keeps two seconds).
constexpr qint64 unsureNanoseconds = qint64(3) * 1000 * 1000 * 1000;

} // namespace

bool FolderStamps::settled(const store::fs::FileStamp& stamp) const {
    qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000 * 1000;
#ifdef Q_OS_WIN
    // Windows counts file times from 1601, not from 1970.
    now += qint64(11'644'473'600) * 1000 * 1000 * 1000;
#endif
    return now - stamp.modified > unsureNanoseconds;
}

void FolderStamps::reset(const QString& storeRoot) {
    root_ = storeRoot;
    forums_.clear();
    unsure_.clear();
    (void)changedForums();
}

QStringList FolderStamps::changedForums() {
    QStringList changed;
    const store::fs::FileStamp root = store::fs::stampOf(root_);
    QStringList names = forums_.keys();
    // The root's stamp moves when a forum folder comes, goes or is renamed.
    if (root != rootStamp_ || rootUnsure_ || forums_.isEmpty()) {
        names = store::ListForumFolders(root_);
        for (auto it = forums_.begin(); it != forums_.end();) {
            if (!names.contains(it.key())) {
                changed << it.key();
                unsure_.remove(it.key());
                it = forums_.erase(it);
            } else {
                ++it;
            }
        }
    }
    rootStamp_ = root;
    rootUnsure_ = !settled(root);
    for (const QString& forum : names) {
        const store::fs::FileStamp now = store::fs::stampOf(store::forumPath(root_, forum));
        const auto known = forums_.constFind(forum);
        if (known == forums_.constEnd() || *known != now || unsure_.contains(forum))
            changed << forum;
        forums_.insert(forum, now);
        if (settled(now))
            unsure_.remove(forum);
        else
            unsure_.insert(forum);
    }
    return changed;
}

} // namespace picker
