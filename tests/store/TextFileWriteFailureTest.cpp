/*
 * Checks that a failed save throws FileError and leaves the old text and its folder as they were,
 * and that the next save succeeds. Both tests store a text of 'a's, make a save of as many 'b's
 * fail, compare what is on disk, then lift the obstacle and save again. One fills a real tmpfs and
 * skips where none can be mounted; the other injects the failure at a chosen step.
 */
#include "FullDisk.h"
#include "Platform.h"
#include "StoreFixture.h"
#include "WriteFault.h"

#include "store/FileError.h"
#include "store/TextFile.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace store;

namespace {

QString textOfLength(int length, char letter) {
    return QString(length, QLatin1Char(letter));
}

// The sizes of an existing text: one that fits in Qt's write buffer, one just under its 16 KiB, one
// far over it.
const auto kSizes = ::testing::Values(16, 16000, 100000);

class TextFileFullDiskTest : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(TextFileFullDiskTest, SaveOnAFullFileSystemFailsAndKeepsTheOldText) {
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const int length = GetParam();
    const QByteArray old = textOfLength(length, 'a').toUtf8();
    disk.write("t.txt", old);
    // Filling comes after the old text is stored, as disk.write() reports no failure. fill() gives
    // -1 when it cannot open its filler.
    ASSERT_GT(disk.fill(), 0);

    try {
        writeTextFile(disk.path("t.txt"), textOfLength(length, 'b'), TextEncoding::Utf8);
        ADD_FAILURE() << "the save reported success";
    } catch (const FileError& e) {
        EXPECT_EQ(e.status().code(), Status::Code::CannotCreate);
        EXPECT_TRUE(e.status().reason().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
            << e.status().reason().toStdString();
    }
    const QByteArray after = disk.read("t.txt");
    // Compared inside EXPECT_TRUE, a mismatch prints two sizes instead of up to 100000 bytes.
    EXPECT_TRUE(after == old) << "the old " << old.size() << " bytes became " << after.size() << " bytes";
    // entries() leaves out the filler, so a second name here is a leftover of the failed save.
    EXPECT_EQ(disk.entries(), QStringList{"t.txt"});

    // The default 256 KiB have room for the old and new text side by side: 2 x 100000 bytes at
    // most.
    disk.freeUp();
    writeTextFile(disk.path("t.txt"), textOfLength(length, 'b'), TextEncoding::Utf8);
    EXPECT_EQ(disk.read("t.txt"), textOfLength(length, 'b').toUtf8());
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextFileFullDiskTest, kSizes);

// The same through the injected fault, at each step of the write, so that it runs without root.
class TextFileFailedStepTest : public StoreFixture,
                               public ::testing::WithParamInterface<std::tuple<WriteStep, int>> {};

TEST_P(TextFileFailedStepTest, FailedStepKeepsTheOldTextAndReportsTheReason) {
    const auto [step, length] = GetParam();
    const QByteArray old = textOfLength(length, 'a').toUtf8();
    write("t.txt", old);
    {
        // Scoped to this block, so that the fault is gone before the last save.
        WriteFault fault(step, "No space left on device");
        try {
            writeTextFile(path("t.txt"), textOfLength(length, 'b'), TextEncoding::Utf8);
            ADD_FAILURE() << "the save reported success";
        } catch (const FileError& e) {
            EXPECT_EQ(e.status(),
                      Status(Status::Code::CannotCreate, path("t.txt"), "No space left on device"));
        }
        EXPECT_EQ(fault.hits, 1);
    }
    EXPECT_TRUE(read("t.txt") == old);
    EXPECT_EQ(entries(""), QStringList{"t.txt"});
    writeTextFile(path("t.txt"), textOfLength(length, 'b'), TextEncoding::Utf8);
    EXPECT_EQ(read("t.txt"), textOfLength(length, 'b').toUtf8());
}

// Four steps by three sizes give 12 runs.
INSTANTIATE_TEST_SUITE_P(StepsAndSizes, TextFileFailedStepTest,
                         ::testing::Combine(::testing::Values(WriteStep::Open, WriteStep::Write,
                                                              WriteStep::Flush, WriteStep::Commit),
                                            kSizes));
