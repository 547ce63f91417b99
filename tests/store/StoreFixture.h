#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

// A store root in a temporary folder, with helpers to lay out real files and look at them afterwards.
class StoreFixture : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QTemporaryDir desktop; // the user's home and data folders, where the trash is
    QString root;          // ends in "/"

    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path() + "/store/";
        ASSERT_TRUE(QDir().mkpath(root));
        // Deletes go to the desktop's trash: keep it in the temporary folder, on the store's volume.
        savedHome_ = qgetenv("HOME");
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        // Qt picks the home trash only for files on the home folder's volume, and makes only the
        // last folder of its path: both must exist.
        ASSERT_TRUE(desktop.isValid());
        ASSERT_TRUE(QDir().mkpath(desktop.path() + "/home"));
        ASSERT_TRUE(QDir().mkpath(desktop.path() + "/data"));
#ifndef Q_OS_WIN
        // On Windows the Recycle Bin takes no such folder; under Wine a Windows path here would send
        // the deletes to the user's own trash, while the one the test scripts give Wine is in the build.
        qputenv("HOME", (desktop.path() + "/home").toUtf8());
        qputenv("XDG_DATA_HOME", (desktop.path() + "/data").toUtf8());
#endif
    }

    void TearDown() override {
        restore("HOME", savedHome_);
        restore("XDG_DATA_HOME", savedDataHome_);
    }

    // The trash of this test; its files/ and info/ folders appear with the first delete.
    QString trash(const QString& relative = QString()) const {
        return desktop.path() + "/data/Trash/" + relative;
    }
    QStringList trashEntries(const QString& sub) const {
        QStringList names =
            QDir(trash(sub)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        std::sort(names.begin(), names.end());
        return names;
    }

    QString path(const QString& relative) const {
        return root + relative;
    }

    void write(const QString& relative, const QByteArray& bytes) {
        const QString p = path(relative);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << p.toStdString();
        f.write(bytes);
    }

    void mkdir(const QString& relative) {
        ASSERT_TRUE(QDir().mkpath(path(relative)));
    }

    QByteArray read(const QString& relative) const {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    bool exists(const QString& relative) const {
        return QFileInfo::exists(path(relative)) || QFileInfo(path(relative)).isSymLink();
    }

    // The entry names of a folder, sorted, hidden ones included.
    QStringList entries(const QString& relative) const {
        QStringList names =
            QDir(path(relative))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    static void restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray savedHome_;
    QByteArray savedDataHome_;
};

inline QStringList sorted(QStringList list) {
    std::sort(list.begin(), list.end());
    return list;
}

// Lets gtest print QStrings and QStringLists in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{' << list.join("|").toStdString() << '}';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << bytes.toHex(' ').toStdString();
}
QT_END_NAMESPACE
