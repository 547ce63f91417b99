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
    QString root; // ends in "/"

    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path() + "/store/";
        ASSERT_TRUE(QDir().mkpath(root));
    }

    QString path(const QString& relative) const { return root + relative; }

    void write(const QString& relative, const QByteArray& bytes) {
        const QString p = path(relative);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << p.toStdString();
        f.write(bytes);
    }

    void mkdir(const QString& relative) { ASSERT_TRUE(QDir().mkpath(path(relative))); }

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
