/*
 * Checks that reading a path from the store ends in a definite answer whatever stands at that
 * path. The first test lays out ordinary and special entries and compares the status and bytes of
 * readRegularFile() for each; the second moves a file's size across the limit. Where a refusal
 * matters to callers, the same path goes through readTextFile() too, which has to turn the status
 * into a FileError with the matching code and reason. Both tests use POSIX facilities or sparse
 * files, so Windows builds compile none of them.
 */
#include "StoreFixture.h"

#include "store/FileError.h"
#include "store/SafeRead.h"
#include "store/TextFile.h"

#include "Platform.h"
#include "Watchdog.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace store;

using SafeReadTest = StoreFixture;

#ifndef Q_OS_WIN

namespace {

// Binding is what creates the entry in the file system, and closing the descriptor does not remove
// it, so the socket file is still there for the read. The assertions return from this helper only,
// not from the test that calls it.
void makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Strictly less, so that at least one zero byte of the value-initialized address remains after
    // the copied name and terminates it.
    ASSERT_LT(std::size_t(name.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

} // namespace

// What another program can leave where a text is read: each is refused at once, never waited on and
// never read without end.
TEST_F(SafeReadTest, ReadsOnlyRegularFilesAndNeverWaits) {
    write("f/plain.txt", "Bonjour");
    ASSERT_TRUE(testplatform::makeFifo(path("f/fifo.txt")));
    ASSERT_TRUE(QFile::link(path("f/fifo.txt"), path("f/to-fifo.txt")));
    ASSERT_TRUE(QFile::link("/dev/zero", path("f/zero.txt")));
    // The target is never created. A link is judged by what it leads to, so this one counts as
    // missing, while the link to the FIFO counts as no file.
    ASSERT_TRUE(QFile::link(path("f/gone"), path("f/dangling.txt")));
    makeSocket(path("f/socket.txt"));
    ASSERT_TRUE(QDir().mkpath(path("f/folder.txt")));

    const struct {
        const char* name;
        FileRead::Status status;
    } cases[] = {
        {"plain.txt", FileRead::Status::Done},       {"fifo.txt", FileRead::Status::NotAFile},
        {"to-fifo.txt", FileRead::Status::NotAFile}, {"zero.txt", FileRead::Status::NotAFile},
        {"socket.txt", FileRead::Status::NotAFile},  {"dangling.txt", FileRead::Status::Missing},
        {"missing.txt", FileRead::Status::Missing},  {"folder.txt", FileRead::Status::Failed},
    };
    const Watchdog watchdog("reading a FIFO, a device or a socket");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileRead read = readRegularFile(path(QStringLiteral("f/") + c.name));
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.bytes, c.status == FileRead::Status::Done ? QByteArray("Bonjour") : QByteArray());
        if (c.status == FileRead::Status::NotAFile) {
            try {
                readTextFile(path(QStringLiteral("f/") + c.name));
                ADD_FAILURE() << "read as a text";
            } catch (const FileError& error) {
                EXPECT_EQ(error.status().code(), Status::Code::NotAFile);
                EXPECT_TRUE(error.status().reason().contains("Not an ordinary file"))
                    << error.status().reason().toStdString();
            }
        }
    }
}

// A file one byte over the cap (sparse: it takes no room on disk) is refused with its size; one at the
// cap of the settings reader's smaller limit is read whole.
TEST_F(SafeReadTest, RefusesAFileOverTheCapWithItsSize) {
    write("f/big.txt", "");
    // Growing the empty file sets its length without writing any data, which keeps a test of this
    // size quick.
    ASSERT_TRUE(QFile::resize(path("f/big.txt"), kTextSizeCap + 1));
    const Watchdog watchdog("reading a file over the cap");
    const FileRead read = readRegularFile(path("f/big.txt"));
    EXPECT_EQ(read.status, FileRead::Status::TooLarge);
    EXPECT_TRUE(read.bytes.isEmpty());
    EXPECT_EQ(wholeMegabytes(read.size), 513);
    try {
        readTextFile(path("f/big.txt"));
        ADD_FAILURE() << "read whole";
    } catch (const FileError& error) {
        EXPECT_EQ(error.status().code(), Status::Code::TooLarge);
        EXPECT_EQ(wholeMegabytes(error.status().size()), 513);
        EXPECT_TRUE(error.status().reason().contains("Too large to open: 513 MB"))
            << error.status().reason().toStdString();
    }

    write("f/settings.ini", QByteArray(int(kSettingsSizeCap), 'x'));
    EXPECT_EQ(readRegularFile(path("f/settings.ini"), kSettingsSizeCap).bytes.size(), kSettingsSizeCap);
    // One byte more than the read just above, under the same limit: the limit itself is still
    // accepted, and the first size refused is limit + 1.
    write("f/settings.ini", QByteArray(int(kSettingsSizeCap) + 1, 'x'));
    EXPECT_EQ(readRegularFile(path("f/settings.ini"), kSettingsSizeCap).status, FileRead::Status::TooLarge);
}

#endif
