// The safe reader on Linux and the other Unix systems: POSIX calls.
#include "store/SafeRead.h"

#ifdef Q_OS_UNIX

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/StatTime.h"

namespace store {

namespace {

FileRead::Status statusOfErrno(int error) {
    if (error == ENOENT || error == ENOTDIR)
        return FileRead::Status::Missing;
    // What a socket, or a device without its driver, answers to an open.
    if (error == ENXIO || error == ENODEV)
        return FileRead::Status::NotAFile;
    return FileRead::Status::Failed;
}

// Reads to the end of the file, at most cap + 1 bytes, so that a file that grew past the cap shows.
bool readToEnd(int fd, qint64 expected, qint64 cap, QByteArray& bytes) {
    bytes.resize(qsizetype(std::min(expected, cap) + 1));
    qsizetype filled = 0;
    while (true) {
        const ssize_t got = ::read(fd, bytes.data() + filled, std::size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        filled += qsizetype(got);
        if (filled == bytes.size()) {
            if (filled > cap)
                break;
            bytes.resize(qsizetype(std::min<qint64>(qint64(bytes.size()) * 2, cap + 1)));
        }
    }
    bytes.truncate(filled);
    return true;
}

} // namespace

void clearNonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, 0);
}

OpenedFile openRegularAt(int folderFd, const char* name, AfterOpen mode) {
    OpenedFile opened;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        opened.error = errno;
        opened.status = statusOfErrno(opened.error);
        return opened;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        opened.error = errno;
        ::close(fd);
        return opened;
    }
    if (S_ISDIR(info.st_mode)) {
        opened.error = EISDIR;
        ::close(fd);
        return opened;
    }
    if (!S_ISREG(info.st_mode)) {
        opened.status = FileRead::Status::NotAFile;
        ::close(fd);
        return opened;
    }
    // Reads behave as plain reads again (some network and FUSE file systems honour O_NONBLOCK on
    // regular files). O_NONBLOCK is the only status flag the open set, so one call clears it.
    if (mode == AfterOpen::Block)
        clearNonBlocking(fd);
    opened.fd = fd;
    opened.status = FileRead::Status::Done;
    opened.size = qint64(info.st_size);
    opened.modified = millisecondsOf(info);
    return opened;
}

FileRead readRegularFile(const QString& path, qint64 cap) {
    FileRead read;
    const OpenedFile opened = openRegularAt(AT_FDCWD, QFile::encodeName(path).constData(), AfterOpen::Block);
    read.status = opened.status;
    read.size = opened.size;
    read.modified = opened.modified;
    if (opened.fd < 0) {
        if (opened.error != 0)
            read.reason = QString::fromLocal8Bit(std::strerror(opened.error));
        return read;
    }
    if (opened.size > cap) {
        read.status = FileRead::Status::TooLarge;
    } else if (!readToEnd(opened.fd, opened.size, cap, read.bytes)) {
        read.status = FileRead::Status::Failed;
        read.reason = QString::fromLocal8Bit(std::strerror(errno));
        read.bytes.clear();
    } else if (read.bytes.size() > cap) {
        read.status = FileRead::Status::TooLarge;
        read.size = read.bytes.size();
        read.bytes.clear();
    } else {
        read.size = read.bytes.size();
    }
    ::close(opened.fd);
    return read;
}

} // namespace store

#endif
