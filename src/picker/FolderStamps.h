#pragma once

#include "store/FileSystem.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace picker {

// The stamps (size, times, identity) of the store root and of each forum folder, to tell at little cost
// which forums other programs changed since the last look: a sync engine adds, replaces (by renaming a
// new file over the old) and deletes files, and each of these changes the folder's times. A file
// rewritten in place leaves its folder's stamp alone and is not seen here.
class FolderStamps {
public:
    // Takes what is on disk now as known.
    void reset(const QString& storeRoot);
    // The forums whose folders changed since the last look, the ones that came and went included;
    // what is on disk now is known afterwards.
    QStringList changedForums();

private:
    // A folder stamped within a moment of its last change may change again within the same tick of the
    // file system's clock (two seconds on FAT): it counts as changed at the next look too.
    bool settled(const store::fs::FileStamp& stamp) const;

    QString root_;
    store::fs::FileStamp rootStamp_;
    QHash<QString, store::fs::FileStamp> forums_;
    QSet<QString> unsure_;
    bool rootUnsure_ = false;
};

} // namespace picker
