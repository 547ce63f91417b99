#pragma once

#include <QString>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <QLockFile>
#endif

// The lock that makes one process the running instance. The system lets go of it when the process ends,
// however it ends, so a crash leaves nothing stale behind; taking it writes and flushes nothing, so the
// start-up waits for no disk.
class InstanceLock {
public:
    enum class Outcome {
        Taken,
        HeldElsewhere, // another process holds it
        Failed         // it cannot be taken at all (an unwritable folder, for example)
    };

    explicit InstanceLock(const QString& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Outcome tryLock();
    void unlock();

private:
#ifdef Q_OS_WIN
    QLockFile lock_;
#else
    QString path_;
    int descriptor_ = -1;
#endif
};
