#pragma once

// What the tests need to know about the system they run on, kept in one place. Where the program is
// right on Windows but a test's fixture cannot be built there, the test is skipped with the reason.
#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <QFileInfo>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#else
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <vector>

namespace testplatform {

#ifdef Q_OS_WIN
inline constexpr bool windows = true;
#else
inline constexpr bool windows = false;
#endif

// Why a fixture made of symbolic links cannot be built on Windows.
inline constexpr const char* noSymlinks =
    "Windows: QFile::link makes a shortcut (.lnk), not a symbolic link; symbolic links need a privilege";

// Why a test whose other program is a shell script cannot run on Windows.
inline constexpr const char* noShell = "Windows has no POSIX shell (/bin/sh) to play the other program";

// A path as the system writes it (with "\" on Windows). The program joins names with the native separator
// and shows paths in it, while the fixtures build theirs with "/": both name the same file.
inline QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Why makeFolderLink can fail on Windows.
inline constexpr const char* noFolderLinks =
    "Windows: a symbolic link needs Developer Mode or a privilege, and Wine makes none";

// Makes `link` a symbolic link to the folder `target`; false when the system would not.
inline bool makeFolderLink(const QString& target, const QString& link) {
#ifdef Q_OS_WIN
    const std::wstring at = QDir::toNativeSeparators(link).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
    // Wine reports success and makes nothing: what is on disk decides.
    ::CreateSymbolicLinkW(at.c_str(), to.c_str(),
                          SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD attributes = ::GetFileAttributesW(at.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
#else
    return QFile::link(target, link);
#endif
}

// A program's file name: "name" here, "name.exe" on Windows.
inline QString exeName(const QString& name) {
    return windows ? name + QStringLiteral(".exe") : name;
}

// Makes a named pipe in the file system; false where the system has none (Windows).
inline bool makeFifo([[maybe_unused]] const QString& path) {
#ifdef Q_OS_WIN
    return false;
#else
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
}

// Permission bits do not hold back root; Windows has no such user.
inline bool runsAsRoot() {
#ifdef Q_OS_WIN
    return false;
#else
    return ::geteuid() == 0;
#endif
}

// The signals that ask a program to end politely, with what sends them; none on Windows, where the
// session's end comes as a window message instead.
struct NamedSignal {
    const char* name;
    int number;
};

inline std::vector<NamedSignal> terminationSignals() {
#ifdef Q_OS_WIN
    return {};
#else
    return {{"SIGTERM (logout, shutdown)", SIGTERM}, {"SIGHUP (terminal closed)", SIGHUP}};
#endif
}

inline bool sendSignal([[maybe_unused]] qint64 pid, [[maybe_unused]] int number) {
#ifdef Q_OS_WIN
    return false;
#else
    return ::kill(static_cast<pid_t>(pid), number) == 0;
#endif
}

} // namespace testplatform

// Skips the rest of a GoogleTest test on Windows, saying why.
#define PK_GTEST_SKIP_ON_WINDOWS(reason)                                                                     \
    do {                                                                                                     \
        if (testplatform::windows)                                                                           \
            GTEST_SKIP() << (reason);                                                                        \
    } while (0)

// The same for a Qt Test function.
#define PK_QSKIP_ON_WINDOWS(reason)                                                                          \
    do {                                                                                                     \
        if (testplatform::windows)                                                                           \
            QSKIP(reason);                                                                                   \
    } while (0)
