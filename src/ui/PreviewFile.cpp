#include "ui/PreviewFile.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

namespace {

// A name beside `target` that nobody uses, hidden from a listing: the page is written under it first.
QString nameBeside(const QString& target) {
    const QFileInfo info(target);
    return info.path() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
           QString::number(QRandomGenerator::global()->generate64(), 36);
}

} // namespace

QString PreviewFile::folderFor(const QString& preferred, const QString& fallback) {
    // Permission bits do not tell (Program Files under a standard user, ACLs, read-only mounts, root):
    // a file is made and removed again.
    QTemporaryFile probe(preferred + QStringLiteral("/.parlokeeper-probe-XXXXXX"));
    return probe.open() ? preferred : fallback;
}

#ifdef Q_OS_WIN

#include <QDir>
#include <QFile>

#include <windows.h>

namespace {

std::wstring native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// The entry at `path` itself: a link is looked at, never what it names.
PreviewFile::Stamp stampAt(const QString& path) {
    const HANDLE handle = ::CreateFileW(
        native(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = ::GetFileInformationByHandle(handle, &info);
    ::CloseHandle(handle);
    if (!known)
        return {};
    PreviewFile::Stamp stamp;
    constexpr DWORD notAFile =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    stamp.regular = (info.dwFileAttributes & notAFile) == 0;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.identity = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    stamp.size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    stamp.modified =
        qint64((quint64(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime);
    return stamp;
}

QString lastReason() {
    return qt_error_string(int(::GetLastError()));
}

} // namespace

PreviewFile::Outcome PreviewFile::write(const QString& path, std::string_view bytes, QString& reason) {
    const DWORD attributes = ::GetFileAttributesW(native(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return Outcome::NotAFile;
    const QString temp = nameBeside(path);
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        reason = file.errorString();
        return Outcome::Failed;
    }
    const bool written =
        file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.flush();
    reason = file.errorString();
    file.close();
    const Stamp stamp = stampAt(temp);
    // Replacing the entry replaces a link itself; what it names is never opened.
    if (!written || !stamp.regular ||
        !::MoveFileExW(native(temp).c_str(), native(path).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        if (written)
            reason = lastReason();
        QFile::remove(temp);
        return Outcome::Failed;
    }
    path_ = path;
    written_ = stamp;
    return Outcome::Written;
}

void PreviewFile::removeIfOurs() {
    if (!path_.isEmpty() && stampAt(path_) == written_)
        ::DeleteFileW(native(path_).c_str());
    path_.clear();
    written_ = {};
}

#else

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

PreviewFile::Stamp stampFrom(const struct stat& st) {
    constexpr qint64 billion = 1000000000;
    return {S_ISREG(st.st_mode), quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * billion + st.st_mtim.tv_nsec};
}

QString reasonOf(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A new file under a name nobody uses beside `target`; -1 with errno set when none can be made. The mode
// is the one any new file gets (the user's umask applies), as before.
int createBeside(const QString& target, QByteArray& name) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = QFile::encodeName(nameBeside(target));
        const int descriptor =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(descriptor, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return false;
        bytes.remove_prefix(std::size_t(done));
    }
    return true;
}

} // namespace

PreviewFile::Outcome PreviewFile::write(const QString& path, std::string_view bytes, QString& reason) {
    const QByteArray target = QFile::encodeName(path);
    struct stat there;
    // A link is replaced below; a pipe would block the browser, a folder cannot be replaced.
    if (::lstat(target.constData(), &there) == 0 && !S_ISREG(there.st_mode) && !S_ISLNK(there.st_mode))
        return Outcome::NotAFile;
    QByteArray temp;
    const int descriptor = createBeside(path, temp);
    if (descriptor < 0) {
        reason = reasonOf(errno);
        return Outcome::Failed;
    }
    struct stat written;
    bool ok = writeAll(descriptor, bytes) && ::fstat(descriptor, &written) == 0;
    int error = errno;
    if (::close(descriptor) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        reason = reasonOf(error);
        return error == EISDIR ? Outcome::NotAFile : Outcome::Failed;
    }
    path_ = path;
    written_ = stampFrom(written);
    return Outcome::Written;
}

void PreviewFile::removeIfOurs() {
    struct stat there;
    if (!path_.isEmpty() && ::lstat(QFile::encodeName(path_).constData(), &there) == 0 &&
        stampFrom(there) == written_)
        ::unlink(QFile::encodeName(path_).constData());
    path_.clear();
    written_ = {};
}

#endif
