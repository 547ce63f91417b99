// The safe reader elsewhere: Win32 calls on Windows, Qt's file class on any other system.
#include "store/SafeRead.h"

#ifndef Q_OS_UNIX

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace store {

#ifdef Q_OS_WIN

namespace {

// Reads the thread's last error, so it must run straight after the failed call, before another
// Win32 call can replace the code. Gives an empty string when the system has no text for it.
QString lastWindowsReason() {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        GetLastError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString reason = length ? QString::fromWCharArray(text, int(length)).trimmed() : QString();
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the caller owns the buffer. It is still null when no
    // message was found, which LocalFree accepts.
    LocalFree(text);
    return reason;
}

qint64 millisecondsOf(const FILETIME& time) {
    // 100-nanosecond steps since 1601-01-01.
    const qint64 steps = (qint64(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // 10000 steps make a millisecond, and the constant is the span from 1601 to 1970:
    // 116444736000000000 steps give 11644473600000, hence 0.
    return steps / 10000 - qint64(11644473600000);
}

// Fills the buffer the caller has sized and grows it only once it is full. With a cap of 5000 and
// all 11 bytes of the buffer filled, the size goes to 4096, then to 5001 instead of 8192; 5001
// bytes filled end the loop, as one byte past the cap is enough to tell.
bool readToEnd(HANDLE file, qint64 cap, QByteArray& bytes) {
    qsizetype filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (filled > cap)
                break;
            bytes.resize(
                qsizetype(std::min<qint64>(std::max<qint64>(qint64(bytes.size()) * 2, 4096), cap + 1)));
        }
        DWORD got = 0;
        // ReadFile counts in 32 bits, so a larger buffer is filled in pieces of at most 1 GiB.
        const DWORD room = DWORD(std::min<qsizetype>(bytes.size() - filled, 1 << 30));
        if (!ReadFile(file, bytes.data() + filled, room, &got, nullptr))
            return false;
        if (got == 0)
            break;
        filled += qsizetype(got);
    }
    bytes.truncate(filled);
    return true;
}

} // namespace

FileRead readRegularFile(const QString& path, qint64 cap) {
    FileRead read;
    const HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(QFileInfo(path).absoluteFilePath().utf16()),
                    GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        read.status = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                          ? FileRead::Status::Missing
                          : FileRead::Status::Failed;
        read.reason = lastWindowsReason();
        return read;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    // A pipe, a console or a device is no disk file: never read.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        read.status = FileRead::Status::NotAFile;
    } else if (!GetFileSizeEx(file, &size)) {
        read.reason = lastWindowsReason();
    } else if (size.QuadPart > cap) {
        read.status = FileRead::Status::TooLarge;
        read.size = size.QuadPart;
    } else {
        read.modified = millisecondsOf(info.ftLastWriteTime);
        // The spare byte lets an unchanged file of 10 bytes end inside a buffer of 11: the next
        // read returns 0 and nothing is reallocated.
        read.bytes.resize(qsizetype(size.QuadPart) + 1);
        if (!readToEnd(file, cap, read.bytes)) {
            read.reason = lastWindowsReason();
            read.bytes.clear();
        } else {
            read.size = read.bytes.size();
            // The file may have grown since its size was taken; size is then cap + 1, the count
            // read, not the full length.
            read.status = read.size > cap ? FileRead::Status::TooLarge : FileRead::Status::Done;
            if (read.status != FileRead::Status::Done)
                read.bytes.clear();
        }
    }
    CloseHandle(file);
    return read;
}

#else

FileRead readRegularFile(const QString& path, qint64 cap) {
    FileRead read;
    const QFileInfo info(path);
    if (!info.exists()) {
        read.status = FileRead::Status::Missing;
        return read;
    }
    // Checked before the open, because opening a FIFO for reading waits for a writer.
    if (!info.isFile()) {
        read.status = info.isDir() ? FileRead::Status::Failed : FileRead::Status::NotAFile;
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.reason = file.errorString();
        return read;
    }
    // The extra byte separates a file of exactly cap bytes (Done) from a longer one (TooLarge).
    read.bytes = file.read(cap + 1);
    read.size = read.bytes.size();
    read.modified = info.lastModified().toMSecsSinceEpoch();
    read.status = read.size > cap ? FileRead::Status::TooLarge : FileRead::Status::Done;
    if (!read.ok())
        read.bytes.clear();
    return read;
}

#endif

} // namespace store

#endif
