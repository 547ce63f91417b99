#include "store/Scan.h"

#include "store/FileSystem.h"
#include "store/Paths.h"

#include <QFile>

#include <cstring>

namespace store {

QStringList ListForumFolders(const QString& folder) {
    QStringList names;
    fs::DirLister lister(WithTrailingSeparator(folder));
    while (lister.next()) {
        if (!lister.isHidden() && lister.type() == fs::EntryType::Folder)
            names.append(lister.qname());
    }
    return names;
}

namespace {

bool hasTxtExtension(const char* name, std::size_t length) {
    return length >= 4 && std::memcmp(name + length - 4, ".txt", 4) == 0;
}

void scanInto(const QString& folder, bool subFolder, QStringList& names) {
    const QString dir = WithTrailingSeparator(folder);
    fs::DirLister lister(dir);
    while (lister.next()) {
        const char* name = lister.name();
        const std::size_t length = lister.nameLength();
        const bool txt = hasTxtExtension(name, length);
        if ((!txt && !subFolder) || lister.isHidden())
            continue;
        const fs::EntryType type = lister.type();
        if (type == fs::EntryType::File && txt) {
            names.append(QString::fromUtf8(name, qsizetype(length - 4)));
        } else if (type == fs::EntryType::Folder && subFolder && !lister.isLink()) {
            scanInto(dir + lister.qname(), subFolder, names);
        }
    }
}

} // namespace

QStringList ListSpeechNames(const QString& folder, bool subFolder) {
    QStringList names;
    scanInto(folder, subFolder, names);
    return names;
}

} // namespace store
