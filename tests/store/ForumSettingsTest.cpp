/*
 * Checks how the key=value settings file inside a forum folder is loaded and written. Loading
 * sorts the file into absent, read, damaged or unreadable; writing takes a list of changes, where
 * an empty optional removes a key. The tests compare the loaded values with the bytes on disk,
 * since a refused or failed write must leave what was there. The last ones provoke failures with a
 * full disk, a read-only one and a link.
 */
#include "StoreFixture.h"

#include "store/FileSystem.h"
#include "store/ForumSettings.h"
#include "store/Scan.h"

#include "FullDisk.h"
#include "Platform.h"

#include <QDateTime>
#include <QFileInfo>

using namespace store;
using State = ForumSettings::State;

namespace {

class ForumSettingsTest : public StoreFixture {
protected:
    // The base goes first because root comes from it. root is joined to the name with no
    // separator, so it has to end with one.
    void SetUp() override {
        StoreFixture::SetUp();
        mkdir("Aide");
        folder = root + "Aide";
    }
    // The absolute path, for ForumSettings; the one below is relative to root, for the fixture's
    // helpers.
    QString folder;
    const QString file = "Aide/.parlokeeper";
};

} // namespace

TEST_F(ForumSettingsTest, AbsentFileHasNoValuesAndViewingWritesNothing) {
    const ForumSettings settings = ForumSettings::load(folder);
    EXPECT_EQ(settings.state(), State::Absent);
    EXPECT_FALSE(settings.value("Dialect"));
    EXPECT_FALSE(exists(file));
    // Removing a key that is not there, or writing what the file already says, writes nothing.
    EXPECT_TRUE(ForumSettings::write(folder, {{"Dialect", std::nullopt}}).ok());
    EXPECT_FALSE(exists(file));
}

TEST_F(ForumSettingsTest, WritesKeepOtherKeysAndTheirOrder) {
    write(file, "# kept by hand\nName=Anne\nDialect=BBcode\n");
    // Dialect is replaced where it stands, between its neighbours, and Rules, being new, goes to
    // the end.
    ASSERT_TRUE(ForumSettings::write(folder, {{"Dialect", "Markdown"}, {"Rules", "https://x/r"}}).ok());
    // A comment is not a value: the rewrite keeps the values only.
    EXPECT_EQ(read(file), "Name=Anne\nDialect=Markdown\nRules=https://x/r\n");
    const ForumSettings settings = ForumSettings::load(folder);
    EXPECT_EQ(settings.state(), State::Read);
    EXPECT_EQ(settings.value("Name"), "Anne");
    EXPECT_EQ(settings.value("name"), std::nullopt); // keys are exact
}

TEST_F(ForumSettingsTest, AnUnchangedValueLeavesTheFileAlone) {
    ASSERT_TRUE(ForumSettings::write(folder, {{"Dialect", "SLT"}}).ok());
    const QDateTime before = QFileInfo(path(file)).lastModified();
    // A rewrite within the clock's resolution could leave the same time, so the file's identity is
    // compared as well: a new file put in place of the old one would change it.
    const auto inode = fs::stampOf(path(file)).identity;
    ASSERT_TRUE(ForumSettings::write(folder, {{"Dialect", "SLT"}}).ok());
    EXPECT_EQ(fs::stampOf(path(file)).identity, inode);
    EXPECT_EQ(QFileInfo(path(file)).lastModified(), before);
}

TEST_F(ForumSettingsTest, ValuesOfSeveralLinesAndAnyCharacterRoundTrip) {
    // Holds what could break a format of one line a value: a line break, a tab, backslashes, a
    // control character, and an "=" that must not be taken for the end of the key.
    const QString signature = "Anne\r\n-- \tmod\\\\ \x01 é ✓ a=b";
    ASSERT_TRUE(ForumSettings::write(folder, {{"Signature", signature}, {"Empty", ""}}).ok());
    EXPECT_EQ(read(file).count('\n'), 2); // one line a value
    EXPECT_EQ(ForumSettings::load(folder).value("Signature"), signature);
    // An optional equals "" only when it holds a value, so this tells an empty value from a
    // missing key.
    EXPECT_EQ(ForumSettings::load(folder).value("Empty"), "");
}

TEST_F(ForumSettingsTest, DamagedFilesAreIgnoredAndKeptUntilAValueIsWritten) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int line; // the first line that could not be read; 0 where no line is to blame
    };
    // Blank lines are no fault but still count: in "unknown escape" two of them put the bad line
    // at 3. For a repeated key the second line is blamed. The NUL case gives its length, 11
    // characters, the NUL and the newline making 13, because a plain literal would be cut at the
    // NUL.
    const Case cases[] = {
        {"no equals sign", "Dialect=SLT\nnonsense\n", 2},
        {"empty key", "=SLT\n", 1},
        {"key twice", "Dialect=SLT\r\nDialect=IDN\r\n", 2},
        {"unknown escape", "\n\nSignature=a\\qb\n", 3},
        {"cut escape", "Signature=a\\u00\n", 1},
        {"not UTF-8", "Dialect=\xe9\n", 0},
        {"NUL", QByteArray("Dialect=SLT\0\n", 13), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(file, c.bytes);
        const ForumSettings settings = ForumSettings::load(folder);
        EXPECT_EQ(settings.state(), State::Damaged);
        EXPECT_EQ(settings.damagedLine(), c.line);
        // Holds even where a good Dialect line comes before the bad one: a damaged file gives no
        // values at all.
        EXPECT_FALSE(settings.value("Dialect"));
        EXPECT_EQ(read(file), c.bytes) << "reading never rewrites";
    }
    // A write over the damaged file keeps a copy of it first, hidden too.
    ASSERT_TRUE(ForumSettings::write(folder, {{"Dialect", "Muxxu"}}).ok());
    EXPECT_EQ(read(file), "Dialect=Muxxu\n");
    QStringList copies = entries("Aide").filter(".bak");
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies[0].startsWith(".parlokeeper."));
    // Each round of the loop wrote over the file, so the copy must hold the bytes of the last
    // case.
    EXPECT_EQ(read("Aide/" + copies[0]), cases[std::size(cases) - 1].bytes);
}

TEST_F(ForumSettingsTest, UnreadableFileIsIgnoredAndNeverWrittenOver) {
    // A folder where the file should be: the system refuses to read it, whoever runs the test.
    mkdir(file);
    const ForumSettings settings = ForumSettings::load(folder);
    EXPECT_EQ(settings.state(), State::Unreadable);
    EXPECT_FALSE(settings.reason().isEmpty());
    // Going on without the old values would lose them, so the write has to give up instead of
    // replacing the entry.
    const Status status = ForumSettings::write(folder, {{"Dialect", "SLT"}});
    EXPECT_EQ(status.code(), Status::Code::CannotOpen);
    EXPECT_TRUE(QFileInfo(path(file)).isDir());
}

TEST_F(ForumSettingsTest, EmptyFileReadsAsNoValues) {
    write(file, "");
    EXPECT_EQ(ForumSettings::load(folder).state(), State::Read);
    EXPECT_TRUE(ForumSettings::load(folder).entries().isEmpty());
}

TEST_F(ForumSettingsTest, InvalidKeysAreRefusedWithNothingWritten) {
    // Written as they are, such keys would not read back: "a=b" would become key "a", "#comment" a
    // comment, and a line break would cut the entry in two. The valid Dialect comes first in the
    // list, so the refusal must cover the whole list before anything is stored.
    for (const QString key : {"", "a=b", " lead", "#comment", "line\nbreak"}) {
        EXPECT_EQ(ForumSettings::write(folder, {{"Dialect", "SLT"}, {key, "x"}}).code(),
                  Status::Code::CannotCreate);
        EXPECT_FALSE(exists(file));
    }
}

TEST_F(ForumSettingsTest, TheFileIsNeitherAForumNorASpeech) {
    ASSERT_TRUE(ForumSettings::write(folder, {{"Dialect", "SLT"}}).ok());
    EXPECT_EQ(ListSpeechNames(folder), QStringList());
    EXPECT_EQ(ListForumFolders(root), QStringList{"Aide"});
}

TEST_F(ForumSettingsTest, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
    FullDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString forum = disk.path("Aide");
    ASSERT_TRUE(QDir().mkpath(forum));
    // Done while there is still room, to have an old file that the failed write must keep.
    ASSERT_TRUE(ForumSettings::write(forum, {{"Dialect", "SLT"}}).ok());
    disk.fill();
    // The 8192 characters make the new content far larger than the 12 bytes already there, so a
    // little space left over cannot let the write succeed.
    const Status status = ForumSettings::write(forum, {{"Dialect", "Markdown"}, {"Big", QString(8192, 'x')}});
    EXPECT_EQ(status.code(), Status::Code::CannotCreate);
    EXPECT_FALSE(status.reason().isEmpty());
    EXPECT_EQ(disk.read("Aide/.parlokeeper"), "Dialect=SLT\n");
    EXPECT_EQ(ForumSettings::load(forum).value("Dialect"), "SLT");
}

TEST_F(ForumSettingsTest, AReadOnlyFolderFailsTheWrite) {
    FullDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString forum = disk.path("Aide");
    // The folder must exist before the disk turns read-only, as it could not be made afterwards.
    ASSERT_TRUE(QDir().mkpath(forum));
    ASSERT_TRUE(disk.makeReadOnly());
    EXPECT_EQ(ForumSettings::write(forum, {{"Dialect", "SLT"}}).code(), Status::Code::CannotCreate);
    EXPECT_EQ(ForumSettings::load(forum).state(), State::Absent);
}

TEST_F(ForumSettingsTest, ALinkOutOfTheStoreIsNeverWrittenThrough) {
    PK_GTEST_SKIP_ON_WINDOWS(testplatform::noSymlinks);
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path() + "/theirs";
    // The link's target does not exist yet, so a write that followed the link would create it,
    // which the last check would see.
    ASSERT_TRUE(QFile::link(outside, path(file)));
    EXPECT_EQ(ForumSettings::write(folder, {{"Dialect", "SLT"}}, root).code(), Status::Code::OutsideStore);
    EXPECT_FALSE(QFileInfo::exists(outside));
}
