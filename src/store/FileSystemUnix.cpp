// The file-system primitives on Linux and the other Unix systems: POSIX calls.
#include "store/FileSystem.h"

#ifdef Q_OS_UNIX

#include <QFile>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store::fs {

namespace {

// Sockets, pipes and devices come out as Other. So would a link, but the callers here pass modes
// got through the link, so they see what it points to.
EntryType typeFromMode(mode_t mode) {
    if (S_ISDIR(mode))
        return EntryType::Folder;
    if (S_ISREG(mode))
        return EntryType::File;
    return EntryType::Other;
}

} // namespace

struct DirLister::Impl {
    DIR* dir = nullptr;
    // Points to storage that belongs to the open directory stream, so it holds only until the
    // following next() or the closing of the lister. It is null before the first next() and after
    // the last.
    dirent* entry = nullptr;
    std::size_t length = 0;
};

DirLister::DirLister(const QString& dir) : d(std::make_unique<Impl>()) {
    d->dir = ::opendir(QFile::encodeName(dir).constData());
}

DirLister::~DirLister() {
    if (d->dir)
        ::closedir(d->dir);
}

bool DirLister::isOpen() const {
    return d->dir != nullptr;
}

// Must return true before name(), nameLength(), qname() or the type tests are called, since they
// read the current entry unchecked. A folder that could not be opened gives no entries, just like
// an empty one.
bool DirLister::next() {
    if (!d->dir)
        return false;
    while ((d->entry = ::readdir(d->dir)) != nullptr) {
        const char* n = d->entry->d_name;
        // Skips exactly "." and "..": a name such as "..a" has a third byte that is not 0 and is
        // listed.
        if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
            continue;
        d->length = std::strlen(n);
        return true;
    }
    return false;
}

const char* DirLister::name() const {
    return d->entry->d_name;
}

std::size_t DirLister::nameLength() const {
    return d->length;
}

QString DirLister::qname() const {
    // fromRawData borrows the entry's bytes without copying them; the decoded string owns its own
    // text and may outlive the entry.
    return QFile::decodeName(QByteArray::fromRawData(d->entry->d_name, qsizetype(d->length)));
}

EntryType DirLister::type() {
    switch (d->entry->d_type) {
    case DT_DIR:
        return EntryType::Folder;
    case DT_REG:
        return EntryType::File;
    case DT_LNK:
    // Some file systems leave d_type unknown, and for a link it says nothing of the target. Flag 0
    // makes fstatat follow the link, so a link to a folder counts as a Folder and a dangling one
    // as Missing.
    case DT_UNKNOWN: {
        struct stat st;
        if (::fstatat(::dirfd(d->dir), d->entry->d_name, &st, 0) != 0)
            return EntryType::Missing;
        return typeFromMode(st.st_mode);
    }
    default:
        return EntryType::Other;
    }
}

bool DirLister::isLink() {
    if (d->entry->d_type == DT_LNK)
        return true;
    if (d->entry->d_type != DT_UNKNOWN)
        return false;
    struct stat st;
    // AT_SYMLINK_NOFOLLOW is needed to look at the entry itself; without it a link would show its
    // target's mode and never test as a link.
    return ::fstatat(::dirfd(d->dir), d->entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

bool DirLister::isHidden() {
    return d->entry->d_name[0] == '.';
}

bool moveNoReplace(const QString& from, const QString& to) {
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only these two errors mean that the flag or the call is not supported. Others, such as
    // EEXIST for a taken name, are the final answer and stay in errno for the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot rename without replacing: check first, then rename.
    struct stat st;
    // lstat also finds a dangling link at the destination, which rename would otherwise replace.
    // EEXIST gives the caller the same reason as renameat2 does.
    if (::lstat(dst.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(src.constData(), dst.constData()) == 0;
}

bool isLink(const QString& path) {
    std::error_code ec;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(toFsPath(path), ec));
}

bool removeTree(const QString& path) {
    const auto p = toFsPath(path);
    std::error_code ec;
    // A path that is itself a link loses only the link; its target stays untouched.
    if (isLink(path))
        return std::filesystem::remove(p, ec) && !ec;
    // remove_all never follows the symbolic links it meets; it removes the links themselves.
    const auto removed = std::filesystem::remove_all(p, ec);
    if (ec)
        errno = ec.value();
    return !ec && removed != static_cast<std::uintmax_t>(-1);
}

bool createNewEmptyFile(const QString& path, QString* reason) {
    // O_EXCL makes the check for an existing name and the creation one step, so an existing file
    // is neither opened nor emptied. The umask narrows the 0666 permissions.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (reason)
            *reason = lastSystemReason();
        return false;
    }
    ::close(fd);
    return true;
}

bool removeFile(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    struct stat st;
    // lstat looks at the link itself, so a link to a folder passes the folder test below and is
    // unlinked.
    if (::lstat(p.constData(), &st) != 0)
        return false;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    return ::unlink(p.constData()) == 0;
}

bool canChangeEntriesOf(const QString& dir) {
    // Adding or removing a name in a folder takes both write and search permission on it.
    return ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) == 0;
}

FileStamp stampOf(const QString& path) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    constexpr qint64 billion = 1000000000;
    // Times are joined into nanoseconds: 2 s and 5 ns give 2000000005. The change time also moves
    // when a program sets the modification time back.
    return FileStamp{true, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * billion + st.st_mtim.tv_nsec,
                     qint64(st.st_ctim.tv_sec) * billion + st.st_ctim.tv_nsec, quint64(st.st_ino)};
}

EntryType typeOf(const QString& path) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return EntryType::Missing;
    return typeFromMode(st.st_mode);
}

} // namespace store::fs

#endif
