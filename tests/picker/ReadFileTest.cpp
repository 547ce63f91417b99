#include "picker/ReadFile.h"
#include "picker/Document.h"

#include "Platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray filled(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

// The whole file, whatever its size: the read stops at the size the system reported only when it got
// exactly that many bytes.
TEST(FolderReader, GivesEveryByteOfFilesOfAnySize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int size : {0, 1, 2047, 65536, 200001}) {
        const QString path = dir.filePath(QString::number(size));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(filled(size)), size);
        f.close();
        QByteArray bytes("what the buffer held before");
        const auto modified = picker::FolderReader(dir.path()).readInto(QString::number(size), bytes);
        ASSERT_TRUE(modified) << size;
        EXPECT_EQ(bytes, filled(size)) << size;
        EXPECT_GT(*modified, 0) << size;
    }
}

// Files whose reported size is not their length: a size of 0 with text in it, a size larger than the text.
TEST(FolderReader, ReadsToTheEndWhenTheReportedSizeIsWrong) {
    for (const char* path : {"/proc/self/status", "/sys/kernel/mm/transparent_hugepage/enabled"}) {
        QFile plain(QString::fromLatin1(path));
        if (!plain.open(QIODevice::ReadOnly))
            continue;
        const QByteArray expected = plain.readAll();
        const QString name = QString::fromLatin1(path);
        const qsizetype slash = name.lastIndexOf('/');
        QByteArray bytes;
        ASSERT_TRUE(picker::FolderReader(name.left(slash)).readInto(name.mid(slash + 1), bytes)) << path;
        // /proc/self/status names the process's own state, which may change between the two reads: its
        // first line, the program's name, does not.
        EXPECT_EQ(bytes.left(bytes.indexOf('\n')), expected.left(expected.indexOf('\n'))) << path;
        EXPECT_TRUE(bytes.endsWith('\n')) << path;
        EXPECT_GT(bytes.size(), 10) << path;
    }
}

TEST(FolderReader, NothingForAMissingFileOrAFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const picker::FolderReader folder(dir.path());
    QByteArray bytes;
    EXPECT_FALSE(folder.readInto("missing.txt", bytes));
    EXPECT_FALSE(folder.readInto("folder", bytes));
}

} // namespace

namespace {

// A file that holds more than the size the system reported (as if written to between the two) is read
// again whole: /proc reports a size of 0 for files full of text.
TEST(ReadDocument, FileLongerThanItsReportedSizeIsReadWhole) {
    const picker::FolderReader folder(QStringLiteral("/proc/self"));
    QByteArray plain;
    if (!folder.readInto(QStringLiteral("status"), plain))
        GTEST_SKIP() << "no /proc here";
    const auto placed = folder.readPlaced(QStringLiteral("status"), [](std::size_t size) {
        static std::vector<char> room;
        room.assign(size + 1, '\0');
        return room.data();
    });
    ASSERT_TRUE(placed);
#ifdef Q_OS_UNIX
    // Only the POSIX reader stops at the reported size; the Windows one reads every file to its end.
    EXPECT_TRUE(placed->grew);
#endif

    const store::ForumTextFile file{QStringLiteral("status"), QString(), QStringLiteral("status")};
    const auto doc = picker::readDocument(QStringLiteral("/proc/"), QStringLiteral("self"), file);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->text().startsWith(QStringLiteral("Name:"))) << doc->text().left(40).toStdString();
    EXPECT_GT(doc->size, 100);
    EXPECT_NE(doc->narrow().find("name:"), std::string_view::npos);
}

} // namespace
