// Paths in the system's form, the trash and the system's reason for a failure; the other primitives
// are in FileSystemUnix.cpp and FileSystemPortable.cpp.
#include "store/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
namespace {

// Qt 6.4 on Linux reports success even when it found no trash folder: the entry then lands in
// "files/" under the current folder, without its "info/" record. A real freedesktop trash has both.
bool isFreedesktopTrashEntry(const QString& where) {
    const QFileInfo entry(where);
    if (!entry.isAbsolute() || entry.dir().dirName() != QLatin1String("files"))
        return false;
    QDir trash = entry.dir();
    if (!trash.cdUp())
        return false;
    return QFileInfo(
               trash.filePath(QStringLiteral("info/") + entry.fileName() + QStringLiteral(".trashinfo")))
        .isFile();
}

} // namespace
#endif

bool moveToTrash(const QString& path) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // The home trash lives in the user's data folder; without one, Qt 6.4 would make "files/" and
    // "info/" in the current folder.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data))
        return false;
#endif
    QString where;
    if (!QFile::moveToTrash(path, &where))
        return false;
    // A folder still in place after a reported recycle (on Windows, one that an open handle holds) is
    // not in the trash: the caller deletes it the usual way.
    if (typeOf(path) != EntryType::Missing)
        return false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!isFreedesktopTrashEntry(where)) {
        // Put it back; the caller then deletes it the usual way.
        moveNoReplace(QFileInfo(where).absoluteFilePath(), path);
        return false;
    }
#endif
    return true;
}

QString lastSystemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace store::fs
