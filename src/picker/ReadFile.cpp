#include "picker/ReadFile.h"

#include "store/SafeRead.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/StatTime.h"
#endif

namespace picker {

#ifdef Q_OS_UNIX

namespace {

// Reads into [into, into + room) until the end of the file or until it is full. A file that holds exactly
// the size the system reported needs no further read to find its end: a call that costs as much as the
// read itself, over thousands of small files. False on a failure.
bool readUpTo(int fd, char* into, std::size_t room, std::size_t expected, std::size_t& filled) {
    while (filled < room && !(filled == expected && filled > 0)) {
        const ssize_t got = ::read(fd, into + filled, room - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // The file was opened without blocking, which a network file system may honour.
            if (errno == EAGAIN) {
                store::clearNonBlocking(fd);
                continue;
            }
            return false;
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    return true;
}

// Reads until the end, never past the text size cap. The buffer holds one byte more than the reported
// size: a file that grew since fills it, and is read on into a larger one.
bool readAll(int fd, qint64 expected, QByteArray& bytes) {
    constexpr qint64 cap = store::kTextSizeCap;
    bytes.resize(qsizetype(expected) + 1);
    std::size_t filled = 0;
    while (true) {
        if (!readUpTo(fd, bytes.data(), std::size_t(bytes.size()), std::size_t(expected), filled))
            return false;
        if (filled < std::size_t(bytes.size()))
            break;
        if (qint64(filled) > cap)
            return false;
        bytes.resize(qsizetype(std::min<qint64>(qint64(bytes.size()) * 2, cap + 1)));
    }
    bytes.truncate(qsizetype(filled));
    return true;
}

// Only a regular file within the cap is read: a FIFO, a device or a socket that another program put in
// the store is passed over, never waited on.
bool readable(const store::OpenedFile& opened) {
    if (opened.fd < 0)
        return false;
    if (opened.size > store::kTextSizeCap) {
        ::close(opened.fd);
        return false;
    }
    return true;
}

} // namespace

FolderReader::FolderReader(const QString& folder) : folder_(folder) {
    // A failure is not reported here: the handle stays negative and open() then uses full paths.
    handle_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FolderReader::~FolderReader() {
    if (handle_ >= 0)
        ::close(handle_);
}

store::OpenedFile FolderReader::open(const QString& name) const {
    if (handle_ < 0)
        return store::openRegularAt(AT_FDCWD,
                                    QFile::encodeName(folder_ + QLatin1Char('/') + name).constData(),
                                    store::AfterOpen::KeepNonBlocking);
    return store::openRegularAt(handle_, QFile::encodeName(name).constData(),
                                store::AfterOpen::KeepNonBlocking);
}

std::optional<qint64> FolderReader::readInto(const QString& name, QByteArray& bytes) const {
    const store::OpenedFile opened = open(name);
    if (!readable(opened))
        return std::nullopt;
    const bool ok = readAll(opened.fd, opened.size, bytes);
    ::close(opened.fd);
    if (!ok)
        return std::nullopt;
    return opened.modified;
}

std::optional<FolderReader::Placed>
FolderReader::readPlaced(const QString& name, const std::function<char*(std::size_t)>& place) const {
    const store::OpenedFile opened = open(name);
    if (!readable(opened))
        return std::nullopt;
    const auto expected = std::size_t(opened.size);
    char* into = place(expected);
    std::size_t filled = 0;
    std::optional<Placed> placed;
    if (readUpTo(opened.fd, into, expected + 1, expected, filled))
        placed = Placed{opened.modified, filled, filled == expected + 1};
    ::close(opened.fd);
    return placed;
}

std::optional<FileStamp> stampOfFile(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISDIR(info.st_mode))
        return std::nullopt;
    return FileStamp{qint64(info.st_size), store::millisecondsOf(info)};
}

#else

std::optional<FileStamp> stampOfFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return std::nullopt;
    return FileStamp{info.size(), info.lastModified().toMSecsSinceEpoch()};
}

std::optional<qint64> FolderReader::readInto(const QString& name, QByteArray& bytes) const {
    store::FileRead read = store::readRegularFile(folder_ + QLatin1Char('/') + name, store::kTextSizeCap);
    if (!read.ok())
        return std::nullopt;
    bytes = std::move(read.bytes);
    return read.modified;
}

FolderReader::FolderReader(const QString& folder) : folder_(folder) {}

FolderReader::~FolderReader() = default;

std::optional<FolderReader::Placed>
FolderReader::readPlaced(const QString& name, const std::function<char*(std::size_t)>& place) const {
    const store::FileRead read =
        store::readRegularFile(folder_ + QLatin1Char('/') + name, store::kTextSizeCap);
    if (!read.ok())
        return std::nullopt;
    const auto size = std::size_t(read.bytes.size());
    std::memcpy(place(size), read.bytes.constData(), size);
    return Placed{read.modified, size, false};
}

#endif

} // namespace picker
