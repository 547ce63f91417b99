#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringList>

#ifndef Q_OS_WIN
#include <csignal>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
// No per-process file size limit and no immutable folders there: the tests that need them skip.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64) {}
    bool active() const { return false; }
};

class ReadOnlyFolders {
public:
    explicit ReadOnlyFolders(const QStringList&) {}
    bool active() const { return false; }
};
#else

// While it lives, no file of this process may grow past `bytes`: a longer write fails as on a full
// disk, while creating an empty file still works. Works unprivileged.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    bool active() const { return true; }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// While it lives, nothing can be added to or removed from the folders: immutable for root (who ignores
// permissions), read-only by permissions for anyone else. active() tells whether that took.
class ReadOnlyFolders {
public:
    explicit ReadOnlyFolders(const QStringList& folders) : folders_(folders) {
        for (const QString& folder : folders_)
            setReadOnly(folder, true);
        const QString probe = folders_.value(0) + QStringLiteral("/.probe");
        const int fd = ::open(QFile::encodeName(probe).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        active_ = fd < 0;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(QFile::encodeName(probe).constData());
        }
    }
    ~ReadOnlyFolders() {
        for (const QString& folder : folders_)
            setReadOnly(folder, false);
    }
    ReadOnlyFolders(const ReadOnlyFolders&) = delete;
    ReadOnlyFolders& operator=(const ReadOnlyFolders&) = delete;

    bool active() const { return active_; }

private:
    static void setReadOnly(const QString& folder, bool on) {
        const QByteArray path = QFile::encodeName(folder);
        if (::geteuid() != 0) {
            ::chmod(path.constData(), on ? 0555 : 0755);
            return;
        }
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    QStringList folders_;
    bool active_ = false;
};
#endif
