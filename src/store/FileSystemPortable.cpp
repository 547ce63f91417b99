// The file-system primitives elsewhere (Windows): std::filesystem, and the Win32 calls it lacks.
#include "store/FileSystem.h"

#ifndef Q_OS_UNIX

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <system_error>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>
#endif

namespace store::fs {

namespace {

EntryType typeFromStatus(const std::filesystem::file_status& s) {
    if (!std::filesystem::exists(s))
        return EntryType::Missing;
    if (std::filesystem::is_directory(s))
        return EntryType::Folder;
    if (std::filesystem::is_regular_file(s))
        return EntryType::File;
    return EntryType::Other;
}

} // namespace

struct DirLister::Impl {
    std::filesystem::directory_iterator it;
    std::filesystem::directory_iterator end;
    bool open = false;
    bool started = false;
    std::string current;
};

DirLister::DirLister(const QString& dir) : d(std::make_unique<Impl>()) {
    std::error_code ec;
    d->it = std::filesystem::directory_iterator(toFsPath(dir), ec);
    d->open = !ec;
}

DirLister::~DirLister() = default;

bool DirLister::isOpen() const {
    return d->open;
}

bool DirLister::next() {
    if (!d->open)
        return false;
    std::error_code ec;
    if (d->started)
        d->it.increment(ec);
    d->started = true;
    if (ec || d->it == d->end)
        return false;
    const std::u8string n = d->it->path().filename().u8string();
    d->current.assign(n.begin(), n.end());
    return true;
}

const char* DirLister::name() const {
    return d->current.c_str();
}

std::size_t DirLister::nameLength() const {
    return d->current.size();
}

QString DirLister::qname() const {
    return QString::fromUtf8(d->current.data(), qsizetype(d->current.size()));
}

EntryType DirLister::type() {
    std::error_code ec;
    return typeFromStatus(d->it->status(ec));
}

bool DirLister::isLink() {
#ifdef Q_OS_WIN
    // The C++ library there reads no reparse points: it sees a junction or a link as what it names.
    return fs::isLink(QString::fromStdWString(d->it->path().wstring()));
#else
    std::error_code ec;
    return d->it->is_symlink(ec);
#endif
}

bool DirLister::isHidden() {
    if (!d->current.empty() && d->current.front() == '.')
        return true;
#ifdef Q_OS_WIN
    const DWORD attributes = ::GetFileAttributesW(d->it->path().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
#else
    return false;
#endif
}

#ifdef Q_OS_WIN

namespace {

// The volume and the file index name one file whatever the spelling of its path (letter case, short
// names). Links are not followed: a link is a file of its own.
bool fileIdentity(const std::wstring& path, BY_HANDLE_FILE_INFORMATION* info) {
    const HANDLE h = ::CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const bool ok = ::GetFileInformationByHandle(h, info) != 0;
    ::CloseHandle(h);
    return ok;
}

bool sameFile(const std::wstring& a, const std::wstring& b) {
    BY_HANDLE_FILE_INFORMATION ia, ib;
    return fileIdentity(a, &ia) && fileIdentity(b, &ib) &&
           ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
           ia.nFileIndexLow == ib.nFileIndexLow;
}

// lastSystemReason() reads errno, as on the other systems.
void setErrnoFromLastError() {
    switch (::GetLastError()) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        errno = EEXIST;
        break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        errno = ENOENT;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        errno = EACCES;
        break;
    default:
        errno = EIO;
    }
}

// The system's spelling of a path, without a trailing separator (which would name what is inside).
QString nativeEntryPath(const QString& path) {
    QString native = QDir::toNativeSeparators(path);
    while (native.size() > 3 && native.endsWith(QLatin1Char('\\')))
        native.chop(1);
    return native;
}

bool moveFileNoReplace(const std::wstring& from, const std::wstring& to) {
    if (::MoveFileExW(from.c_str(), to.c_str(), 0))
        return true;
    setErrnoFromLastError();
    return false;
}

} // namespace

bool moveNoReplace(const QString& from, const QString& to) {
    const QString source = nativeEntryPath(from);
    const std::wstring src = toFsPath(source).wstring();
    const std::wstring dst = toFsPath(nativeEntryPath(to)).wstring();
    if (!sameFile(src, dst))
        return moveFileNoReplace(src, dst);
    // The target names the source itself (a change of letter case only): the system sees it as taken,
    // and some file systems keep the old spelling. Going through a free name in the same folder renames
    // for real; the file is put back when the second step fails.
    static std::atomic<unsigned> counter = 0;
    const QString suffix = QStringLiteral(".pk-rename-%1-%2").arg(::GetCurrentProcessId()).arg(++counter);
    const std::wstring parked = toFsPath(source + suffix).wstring();
    if (!moveFileNoReplace(src, parked))
        return false;
    if (moveFileNoReplace(parked, dst))
        return true;
    const int reason = errno;
    ::MoveFileExW(parked.c_str(), src.c_str(), 0);
    errno = reason;
    return false;
}

namespace {

// A reparse point that names another path (a symbolic link, a junction) is a link; other reparse points
// (the placeholders of a synced folder, deduplicated files) are the files themselves. Wine shows its
// Unix symbolic links to folders as reparse points without a tag. When the tag cannot be read the
// entry counts as a link, so that it is never followed.
bool isLinkEntry(const std::wstring& path, DWORD attributes) {
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    const HANDLE h = ::CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return true;
    FILE_ATTRIBUTE_TAG_INFO info{};
    const bool known = ::GetFileInformationByHandleEx(h, FileAttributeTagInfo, &info, sizeof info) != 0;
    ::CloseHandle(h);
    return !known || info.ReparseTag == 0 || IsReparseTagNameSurrogate(info.ReparseTag);
}

bool removeEntry(const std::wstring& path, bool folder) {
    // RemoveDirectoryW on a link to a folder removes the link, not the folder it names.
    if (folder ? ::RemoveDirectoryW(path.c_str()) : ::DeleteFileW(path.c_str()))
        return true;
    setErrnoFromLastError();
    return false;
}

// `dir` is a folder, not a link to one.
bool removeFolderAndContents(const std::wstring& dir) {
    WIN32_FIND_DATAW entry;
    const HANDLE find = ::FindFirstFileW((dir + L"\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
        setErrnoFromLastError();
        return false;
    }
    bool ok = true;
    do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring child = dir + L'\\' + name;
        const bool folder = entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        if (folder && !isLinkEntry(child, entry.dwFileAttributes))
            ok = removeFolderAndContents(child);
        else
            ok = removeEntry(child, folder);
    } while (ok && ::FindNextFileW(find, &entry));
    ::FindClose(find);
    return ok && removeEntry(dir, true);
}

} // namespace

bool isLink(const QString& path) {
    const std::wstring p = toFsPath(nativeEntryPath(path)).wstring();
    const DWORD attributes = ::GetFileAttributesW(p.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && isLinkEntry(p, attributes);
}

bool removeTree(const QString& path) {
    const std::wstring p = toFsPath(nativeEntryPath(path)).wstring();
    const DWORD attributes = ::GetFileAttributesW(p.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        setErrnoFromLastError();
        return false;
    }
    const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    if (isLinkEntry(p, attributes) || !folder)
        return removeEntry(p, folder);
    return removeFolderAndContents(p);
}

namespace {

// Whether the volume that holds the path has a Recycle Bin: a network share or a disk without one would
// make the shell delete for good.
bool volumeHasRecycleBin(const std::wstring& path) {
    wchar_t volume[MAX_PATH];
    if (!::GetVolumePathNameW(path.c_str(), volume, MAX_PATH))
        return false;
    SHQUERYRBINFO info{};
    info.cbSize = sizeof info;
    return SUCCEEDED(::SHQueryRecycleBinW(volume, &info));
}

} // namespace

bool moveToTrash(const QString& path, TrashedEntry* trashed) {
    std::wstring from = toFsPath(nativeEntryPath(QFileInfo(path).absoluteFilePath())).wstring();
    if (!volumeHasRecycleBin(from)) {
        errno = ENOTSUP;
        return false;
    }
    // The shell's list of names: each ended by a NUL, the list by an empty name.
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // Undo allowed: to the Recycle Bin. Where the shell would delete for good instead (an item too big
    // for the bin), it asks the user first rather than doing it silently.
    op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI | FOF_WANTNUKEWARNING;
    if (::SHFileOperationW(&op) != 0 || op.fAnyOperationsAborted) {
        errno = EIO;
        return false;
    }
    // A folder still in place (an open handle held part of it) is not in the bin.
    if (typeOf(path) != EntryType::Missing) {
        errno = EBUSY;
        return false;
    }
    if (trashed)
        *trashed = TrashedEntry{};
    return true;
}

bool putBack(const TrashedEntry&, const QString&) {
    // The Recycle Bin has no call to restore one entry; the user can, from the bin.
    return false;
}

#else

bool moveNoReplace(const QString& from, const QString& to) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(toFsPath(to), ec)))
        return false;
    std::filesystem::rename(toFsPath(from), toFsPath(to), ec);
    return !ec;
}

#endif

bool createNewEmptyFile(const QString& path, QString* reason) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

bool removeFile(const QString& path) {
    std::error_code ec;
    const auto p = toFsPath(path);
    if (std::filesystem::is_directory(std::filesystem::symlink_status(p, ec)))
        return false;
    return std::filesystem::remove(p, ec) && !ec;
}

bool canChangeEntriesOf(const QString& dir) {
    return QFileInfo(dir).isWritable();
}

FileStamp stampOf(const QString& path) {
#ifdef Q_OS_WIN
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(toFsPath(path).c_str(), GetFileExInfoStandard, &data))
        return {};
    const auto join = [](DWORD high, DWORD low) { return (qint64(high) << 32) | qint64(low); };
    // File times count hundreds of nanoseconds; the creation time moves when another file replaces this one.
    return FileStamp{true, join(data.nFileSizeHigh, data.nFileSizeLow),
                     join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime) * 100,
                     join(data.ftCreationTime.dwHighDateTime, data.ftCreationTime.dwLowDateTime) * 100, 0};
#else
    std::error_code ec;
    const auto p = toFsPath(path);
    const auto size = std::filesystem::file_size(p, ec);
    if (ec)
        return {};
    const auto time = std::filesystem::last_write_time(p, ec);
    return FileStamp{true, qint64(size), qint64(time.time_since_epoch().count()), 0, 0};
#endif
}

EntryType typeOf(const QString& path) {
    std::error_code ec;
    return typeFromStatus(std::filesystem::status(toFsPath(path), ec));
}

} // namespace store::fs

#endif
