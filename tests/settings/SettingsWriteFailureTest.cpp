/*
 * Checks that a settings write which cannot be completed throws, leaves the old file byte for byte
 * as it was and leaves nothing else in the folder. Two tests fill a small file system to force the
 * failure, while the parameterised one injects it at a chosen write step. They all go through one
 * helper, which turns the thrown error into its reason so that the tests can compare the text.
 */
#include "FullDisk.h"
#include "Platform.h"
#include "WriteFault.h"

#include "settings/SettingsFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace settings;

namespace {

// The reason of a write that must fail; a write that reports success fails the test.
QString failedWriteReason(SettingsFile& settings, const char* key, const char* value) {
    try {
        settings.writeString(key, value);
        ADD_FAILURE() << "the write reported success";
    } catch (const store::FileError& e) {
        EXPECT_EQ(e.status().code(), store::Status::Code::NotWritten);
        EXPECT_EQ(e.status().path(), settings.path());
        return e.status().reason();
    }
    // Reached only after ADD_FAILURE, which records the failure without leaving the function.
    return {};
}

} // namespace

TEST(SettingsFullDisk, WriteOnAFullFileSystemFailsAndKeepsTheOldFile) {
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    // The literal is split after \xA7 because a hex escape takes every hex digit after it: joined,
    // the "a" of "ais" would be read as part of the escape.
    const QByteArray old =
        "[Parlokeeper]\r\nCanneds=/home/user/Canneds/\r\nLangue=Aide\r\nLangue2=Fran\xC3\xA7"
        "ais\r\nScale=100\r\n";
    disk.write("configuration.ini", old);
    ASSERT_GT(disk.fill(), 0);

    SettingsFile settings(disk.path("configuration.ini"));
    const QString message = failedWriteReason(settings, "Langue", "Jeux");
    EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << message.toStdString();
    const QByteArray after = disk.read("configuration.ini");
    EXPECT_TRUE(after == old) << "the old " << old.size() << " bytes became " << after.size() << " bytes";
    EXPECT_EQ(disk.entries(), QStringList{"configuration.ini"});
    // Asked of the same object that failed to write, so a new value kept in memory but never
    // stored would show here.
    EXPECT_EQ(settings.readString("Langue"), "Aide");

    // A failure must not stick: once there is room, the same object writes again and the other
    // keys survive.
    disk.freeUp();
    settings.writeString("Langue", "Jeux");
    EXPECT_EQ(settings.readString("Langue"), "Jeux");
    EXPECT_EQ(settings.readString("Canneds"), "/home/user/Canneds/");
}

TEST(SettingsFullDisk, FileThatNeedsACopyIsNotRewrittenWhenNoCopyCanBeKept) {
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    // The last line is neither a section nor a key with a value, so a rewrite has to keep a copy
    // first.
    const QByteArray old = "[Parlokeeper]\r\nCanneds=/home/user/Canneds/\r\nmy own note\r\n";
    disk.write("configuration.ini", old);
    ASSERT_GT(disk.fill(), 0);

    SettingsFile settings(disk.path("configuration.ini"));
    const QString message = failedWriteReason(settings, "Langue", "Jeux");
    EXPECT_TRUE(message.contains("no copy")) << message.toStdString();
    EXPECT_TRUE(disk.read("configuration.ini") == old);
    EXPECT_EQ(disk.entries(), QStringList{"configuration.ini"});
}

// The same through the injected fault, at each step of the write, so that it runs without root.
class SettingsFailedStepTest : public ::testing::TestWithParam<store::WriteStep> {};

TEST_P(SettingsFailedStepTest, FailedStepKeepsTheOldFileAndReportsTheReason) {
    QTemporaryDir tmp;
    const QString ini = tmp.path() + "/configuration.ini";
    const QByteArray old = "[Parlokeeper]\r\nCanneds=/home/user/Canneds/\r\nLangue=Aide\r\n";
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();

    SettingsFile settings(ini);
    {
        WriteFault fault(GetParam(), "Disk quota exceeded");
        EXPECT_EQ(failedWriteReason(settings, "Langue", "Jeux"), "Disk quota exceeded");
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == old);
    // Hidden files are listed too, so that a leftover temporary file with a leading dot is
    // noticed.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"configuration.ini"});
}

INSTANTIATE_TEST_SUITE_P(Steps, SettingsFailedStepTest,
                         ::testing::Values(store::WriteStep::Open, store::WriteStep::Write,
                                           store::WriteStep::Flush, store::WriteStep::Commit));
