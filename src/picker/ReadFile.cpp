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

// Reads until the end. The buffer holds one byte more than fstat's size: a file that grew since fills it
// and is read on, and one that holds exactly that size needs no further read to find its end (a call
// that costs as much as the read itself over thousands of small files).
bool readAll(int fd, qint64 expected, QByteArray& bytes) {
    bytes.resize(qsizetype(expected) + 1);
    qsizetype filled = 0;
    while (true) {
        if (filled == expected && filled > 0)
            break;
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + filled, std::size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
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

std::optional<qint64> readWholeFileInto(const QString& path, QByteArray& bytes) {
    return readOpened(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC), bytes);
}

FolderReader::FolderReader(const QString& folder) : folder_(folder) {
    handle_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FolderReader::~FolderReader() {
    if (handle_ >= 0)
        ::close(handle_);
}

std::optional<qint64> FolderReader::readInto(const QString& name, QByteArray& bytes) const {
    if (handle_ < 0)
        return readWholeFileInto(folder_ + QLatin1Char('/') + name, bytes);
    return readOpened(::openat(handle_, QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC), bytes);
}

std::optional<FolderReader::Placed> FolderReader::readPlaced(const QString& name,
                                                           const std::function<char*(std::size_t)>& place) const {
    const QByteArray encoded = QFile::encodeName(name);
    const int fd = handle_ >= 0 ? ::openat(handle_, encoded.constData(), O_RDONLY | O_CLOEXEC)
                                : ::open(QFile::encodeName(folder_ + QLatin1Char('/') + name).constData(),
                                         O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<Placed> placed;
    if (::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode) && info.st_size >= 0) {
        const auto expected = std::size_t(info.st_size);
        char* into = place(expected);
        const std::size_t room = expected + 1;
        std::size_t filled = 0;
        bool failed = false;
        // As readAll: a file that holds exactly the reported size needs no read to find its end.
        while (!(filled == expected && filled > 0) && filled < room) {
            const ssize_t got = ::read(fd, into + filled, room - filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                failed = true;
            if (got <= 0)
                break;
            filled += std::size_t(got);
        }
        if (!failed)
            placed = Placed{millisecondsOf(info), filled, filled == room};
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

std::optional<qint64> readWholeFileInto(const QString& path, QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return f.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
}

FolderReader::FolderReader(const QString& folder) : folder_(folder) {}

FolderReader::~FolderReader() = default;

std::optional<qint64> FolderReader::readInto(const QString& name, QByteArray& bytes) const {
    return readWholeFileInto(folder_ + QLatin1Char('/') + name, bytes);
}

std::optional<FolderReader::Placed> FolderReader::readPlaced(const QString& name,
                                                           const std::function<char*(std::size_t)>& place) const {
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

std::optional<FileBytes> readWholeFile(const QString& path) {
    FileBytes file;
    const std::optional<qint64> modified = readWholeFileInto(path, file.bytes);
    if (!modified)
        return std::nullopt;
    file.modified = *modified;
    return file;
}

} // namespace picker
