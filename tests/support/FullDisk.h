#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

// A small tmpfs mounted over a temporary folder, which fill() then fills to the last byte, so that
// writes there fail as they do on a full disk. Mounting needs root on Linux; when it is not possible
// (or on Windows), mounted() is false and whyNot() says why (tests skip). The mount is removed on
// destruction.
class FullDisk {
public:
    // `inodes`: how many files and folders it may hold, 0 for the system's default.
    explicit FullDisk(int sizeKiB = 256, int inodes = 0) {
        if (!tmp_.isValid()) {
            whyNot_ = QStringLiteral("no temporary folder");
            return;
        }
#ifdef Q_OS_WIN
        Q_UNUSED(sizeKiB);
        Q_UNUSED(inodes);
        whyNot_ = QStringLiteral("Windows has no tmpfs to fill");
#else
        if (::geteuid() != 0) {
            whyNot_ = QStringLiteral("mounting a tmpfs needs root");
            return;
        }
        QByteArray options = "size=" + QByteArray::number(sizeKiB) + "k";
        if (inodes > 0)
            options += ",nr_inodes=" + QByteArray::number(inodes);
        if (::mount("tmpfs", QFile::encodeName(tmp_.path()).constData(), "tmpfs", 0, options.constData()) !=
            0) {
            whyNot_ = QStringLiteral("mount: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted_ = true;
#endif
    }

    ~FullDisk() {
#ifndef Q_OS_WIN
        if (mounted_)
            ::umount2(QFile::encodeName(tmp_.path()).constData(), MNT_DETACH);
#endif
    }

    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const {
        return mounted_;
    }
    QString whyNot() const {
        return whyNot_;
    }
    QString path(const QString& name) const {
        return tmp_.path() + QLatin1Char('/') + name;
    }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Everything in the folder but the filler.
    QStringList entries() const {
        QStringList names =
            QDir(tmp_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        names.removeAll(QStringLiteral(".filler"));
        return names;
    }

    // Writes a filler file until the file system refuses another byte; returns the bytes it took.
    qint64 fill() const {
#ifdef Q_OS_WIN
        return -1;
#else
        const int fd = ::open(QFile::encodeName(path(QStringLiteral(".filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return -1;
        qint64 total = 0;
        static const char block[4096] = {};
        for (size_t chunk = sizeof block; chunk > 0; chunk /= 2) {
            ssize_t n;
            while ((n = ::write(fd, block, chunk)) > 0)
                total += n;
        }
        ::close(fd);
        return total;
#endif
    }

    // Creates empty files until the file system refuses another one; returns how many it took.
    int fillInodes() const {
#ifdef Q_OS_WIN
        return -1;
#else
        QDir().mkpath(path(QStringLiteral(".inodes")));
        int made = 0;
        for (;; ++made) {
            const QByteArray name = QFile::encodeName(path(QStringLiteral(".inodes/%1").arg(made)));
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (fd < 0)
                return made;
            ::close(fd);
        }
#endif
    }

    // Gives back one of the files that fillInodes() made.
    void freeOneInode() const {
        QDir dir(path(QStringLiteral(".inodes")));
        const QStringList names = dir.entryList(QDir::Files);
        if (!names.isEmpty())
            dir.remove(names.first());
    }

    void freeUp() const {
        QFile::remove(path(QStringLiteral(".filler")));
    }

    // Mounts the file system again, read-only: every write there then fails with the system's reason.
    bool makeReadOnly() const {
#ifdef Q_OS_WIN
        return false;
#else
        return ::mount("tmpfs", QFile::encodeName(tmp_.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                       nullptr) == 0;
#endif
    }

private:
    QTemporaryDir tmp_;
    bool mounted_ = false;
    QString whyNot_;
};
