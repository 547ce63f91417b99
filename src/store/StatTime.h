#pragma once

// The modification time of a POSIX file's status, in milliseconds since the epoch. Unix only.
#include <QtGlobal>

#include <sys/stat.h>

namespace store {

inline qint64 millisecondsOf(const struct stat& info) {
#if defined(Q_OS_DARWIN)
    const auto& time = info.st_mtimespec;
#else
    const auto& time = info.st_mtim;
#endif
    return qint64(time.tv_sec) * 1000 + qint64(time.tv_nsec) / 1000000;
}

} // namespace store
