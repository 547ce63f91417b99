#pragma once

// What the tests need to know about the system they run on, kept in one place. Where the program is
// right on Windows but a test's fixture cannot be built there, the test is skipped with the reason.
#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <QFileInfo>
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

// A path as the system writes it (with "\" on Windows). The program joins names with the native separator
// and shows paths in it, while the fixtures build theirs with "/": both name the same file.
inline QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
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
