// Paths in the system's form and the system's reason for a failure; the other primitives
// are in FileSystemUnix.cpp and FileSystemPortable.cpp.
#include "store/FileSystem.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace store::fs {

std::filesystem::path toFsPath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

#ifdef Q_OS_DARWIN
// Elsewhere the trash is Qt's; Linux has its own (TrashFreedesktop.cpp), Windows the Recycle Bin
// (FileSystemPortable.cpp).
bool moveToTrash(const QString& path, TrashedEntry* trashed) {
    QString where;
    if (!QFile::moveToTrash(path, &where))
        return false;
    if (trashed)
        *trashed = {where, QString()};
    return true;
}

bool putBack(const TrashedEntry& trashed, const QString& path) {
    return moveNoReplace(trashed.trashedPath, path);
}
#endif

QString lastSystemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace store::fs
