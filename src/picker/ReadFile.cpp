#include "picker/ReadFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace picker {

#ifdef Q_OS_UNIX

namespace {

qint64 millisecondsOf(const struct stat& info) {
#if defined(Q_OS_DARWIN)
    const auto& time = info.st_mtimespec;
#else
    const auto& time = info.st_mtim;
#endif
    return qint64(time.tv_sec) * 1000 + qint64(time.tv_nsec) / 1000000;
}

// Reads into [into, into + room) until the end of the file or until it is full. A file that holds exactly
// the size the system reported needs no further read to find its end: a call that costs as much as the
// read itself, over thousands of small files. False on a failure.
bool readUpTo(int fd, char* into, std::size_t room, std::size_t expected, std::size_t& filled) {
    while (filled < room && !(filled == expected && filled > 0)) {
        const ssize_t got = ::read(fd, into + filled, room - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    return true;
}

// Reads until the end. The buffer holds one byte more than the reported size: a file that grew since
// fills it, and is read on into a larger one.
bool readAll(int fd, qint64 expected, QByteArray& bytes) {
    bytes.resize(qsizetype(expected) + 1);
    std::size_t filled = 0;
    while (true) {
        if (!readUpTo(fd, bytes.data(), std::size_t(bytes.size()), std::size_t(expected), filled))
            return false;
        if (filled < std::size_t(bytes.size()))
            break;
        bytes.resize(bytes.size() * 2);
    }
    bytes.truncate(qsizetype(filled));
    return true;
}

std::optional<qint64> readOpened(int fd, QByteArray& bytes) {
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    const bool ok = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode) && readAll(fd, info.st_size, bytes);
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return millisecondsOf(info);
}

} // namespace

FolderReader::FolderReader(const QString& folder) : folder_(folder) {
    handle_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FolderReader::~FolderReader() {
    if (handle_ >= 0)
        ::close(handle_);
}

int FolderReader::open(const QString& name) const {
    if (handle_ < 0)
        return ::open(QFile::encodeName(folder_ + QLatin1Char('/') + name).constData(), O_RDONLY | O_CLOEXEC);
    return ::openat(handle_, QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
}

std::optional<qint64> FolderReader::readInto(const QString& name, QByteArray& bytes) const {
    return readOpened(open(name), bytes);
}

std::optional<FolderReader::Placed>
FolderReader::readPlaced(const QString& name, const std::function<char*(std::size_t)>& place) const {
    const int fd = open(name);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<Placed> placed;
    if (::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode) && info.st_size >= 0) {
        const auto expected = std::size_t(info.st_size);
        char* into = place(expected);
        std::size_t filled = 0;
        if (readUpTo(fd, into, expected + 1, expected, filled))
            placed = Placed{millisecondsOf(info), filled, filled == expected + 1};
    }
    ::close(fd);
    return placed;
}

std::optional<FileStamp> stampOfFile(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISDIR(info.st_mode))
        return std::nullopt;
    return FileStamp{qint64(info.st_size), millisecondsOf(info)};
}

#else

std::optional<FileStamp> stampOfFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return std::nullopt;
    return FileStamp{info.size(), info.lastModified().toMSecsSinceEpoch()};
}

std::optional<qint64> FolderReader::readInto(const QString& name, QByteArray& bytes) const {
    QFile f(folder_ + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return f.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
}

FolderReader::FolderReader(const QString& folder) : folder_(folder) {}

FolderReader::~FolderReader() = default;

std::optional<FolderReader::Placed>
FolderReader::readPlaced(const QString& name, const std::function<char*(std::size_t)>& place) const {
    QFile f(folder_ + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto expected = std::size_t(std::max<qint64>(f.size(), 0));
    char* into = place(expected);
    const qint64 got = f.read(into, qint64(expected) + 1);
    if (got < 0 || f.error() != QFileDevice::NoError)
        return std::nullopt;
    return Placed{f.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch(), std::size_t(got),
                  std::size_t(got) == expected + 1};
}

#endif

} // namespace picker
