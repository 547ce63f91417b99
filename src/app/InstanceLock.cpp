#include "app/InstanceLock.h"

#ifdef Q_OS_WIN

InstanceLock::InstanceLock(const QString& path) : lock_(path) {
    // Only a lock whose process is gone counts as stale, however old it is.
    lock_.setStaleLockTime(0);
}

InstanceLock::~InstanceLock() {
    unlock();
}

InstanceLock::Outcome InstanceLock::tryLock() {
    if (lock_.tryLock(0))
        return Outcome::Taken;
    return lock_.error() == QLockFile::LockFailedError ? Outcome::HeldElsewhere : Outcome::Failed;
}

void InstanceLock::unlock() {
    lock_.unlock();
}

#else

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::InstanceLock(const QString& path) : path_(path) {}

InstanceLock::~InstanceLock() {
    unlock();
}

// An advisory lock on the file (flock) rather than a lock file that holds the owner's process number:
// nothing to write, nothing to sync, and nothing to tell stale from live after a crash.
InstanceLock::Outcome InstanceLock::tryLock() {
    if (descriptor_ >= 0)
        return Outcome::Taken;
    const int descriptor = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return Outcome::Failed;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(descriptor);
        return held ? Outcome::HeldElsewhere : Outcome::Failed;
    }
    descriptor_ = descriptor;
    return Outcome::Taken;
}

// The file stays: removing it could let a process that opened it just before lock a file nobody else sees.
void InstanceLock::unlock() {
    if (descriptor_ < 0)
        return;
    ::close(descriptor_);
    descriptor_ = -1;
}

#endif
