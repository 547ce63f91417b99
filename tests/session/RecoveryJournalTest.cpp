/*
 * Checks that a recovery entry reaches the disk and that a failed write says which path failed and
 * why. entryWith() builds entries that differ in their text, the journal writes them to its own
 * file, and entryText() reads that file back through RecoveryJournal::fromJson(), so the tests
 * judge what is stored as well as the returned status.
 */
#include "session/RecoveryJournal.h"

#include "FullDisk.h"
#include "store/SafeRead.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Code = store::Status::Code;

RecoveryEntry entryWith(const QString& text) {
    RecoveryEntry entry;
    entry.forum = QStringLiteral("Aide");
    entry.speech = QStringLiteral("Accueil");
    entry.path = QStringLiteral("/store/Aide/Accueil.txt");
    entry.written = QDateTime::currentDateTimeUtc();
    entry.text = text;
    return entry;
}

// The text of the entry file `path` holds, or a null text when it holds no entry.
QString entryText(const QString& path) {
    // A failed read and a failed parse both end as a null text. A null QString equals an empty
    // one, so a caller has to expect a non-empty text to tell an entry from none.
    const store::FileRead read = store::readRegularFile(path, store::kTextSizeCap);
    RecoveryEntry entry;
    if (!read.ok() || !RecoveryJournal::fromJson(read.bytes, entry))
        return {};
    return entry.text;
}

} // namespace

TEST(RecoveryJournal, WritesTheEntryAndSaysWhereItFailed) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());

    RecoveryJournal journal(tmp.filePath(QStringLiteral("recovery")));
    EXPECT_TRUE(journal.write(entryWith(QStringLiteral("Bonjour"))).ok());
    EXPECT_EQ(entryText(journal.ownFile()), QStringLiteral("Bonjour"));

    // A file where the folder should be: the folder is named, nothing is written.
    const QString blocked = tmp.filePath(QStringLiteral("blocked"));
    // Opening creates the file, and the temporary QFile closes it at the end of the statement, so
    // an empty regular file stays at the path.
    ASSERT_TRUE(QFile(blocked).open(QIODevice::WriteOnly));
    RecoveryJournal noFolder(blocked);
    const store::Status folder = noFolder.write(entryWith(QStringLiteral("x")));
    EXPECT_EQ(folder.code(), Code::FolderNotMade);
    EXPECT_EQ(folder.path(), noFolder.dir());

    const store::Status nowhere = RecoveryJournal(QString()).write(entryWith(QStringLiteral("x")));
    EXPECT_EQ(nowhere.code(), Code::FolderNotMade);
    EXPECT_TRUE(nowhere.path().isEmpty());

    // A folder where the entry file should be: the write fails with the system's reason.
    RecoveryJournal entryBlocked(tmp.filePath(QStringLiteral("other")));
    // Making a folder at the entry's own path also makes its parent, so the folder step succeeds
    // and the failure can come only from creating the file.
    ASSERT_TRUE(QDir().mkpath(entryBlocked.ownFile()));
    const store::Status file = entryBlocked.write(entryWith(QStringLiteral("x")));
    EXPECT_EQ(file.code(), Code::CannotCreate);
    EXPECT_EQ(file.path(), entryBlocked.ownFile());
    EXPECT_FALSE(file.reason().isEmpty());
}

TEST(RecoveryJournal, FullDiskKeepsTheLastEntry) {
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    RecoveryJournal journal(disk.path(QStringLiteral("recovery")));
    // This entry has to be written before fill(), while there is still room for it.
    ASSERT_TRUE(journal.write(entryWith(QStringLiteral("première"))).ok());
    disk.fill();

    const store::Status failed = journal.write(entryWith(QString(100000, QLatin1Char('x'))));
    EXPECT_EQ(failed.code(), Code::CannotCreate);
    EXPECT_EQ(failed.path(), journal.ownFile());
    EXPECT_FALSE(failed.reason().isEmpty());
    // The failed write must leave the old file whole: a journal that truncated it first would give
    // a null text here.
    EXPECT_EQ(entryText(journal.ownFile()), QStringLiteral("première"));
}
