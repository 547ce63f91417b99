/*
 * Checks that a text survives being read and saved: its encoding is recognized from the bytes, its
 * line breaks are a single \n in memory and CR LF on disk, and the writer reports the encoding it
 * really used. That can differ from the one asked for, since the writer turns to UTF-8 with a mark
 * when the text would not come back the same. The later tests cover failures, where a FileError is
 * thrown and the old file and its folder must be left as they were.
 */
#include "StoreFixture.h"

#include "store/FileError.h"
#include "store/TextFile.h"

#include "Platform.h"

#include <QFile>

#include <chrono>
#include <thread>

using namespace store;
using namespace Qt::Literals::StringLiterals;

using TextFileTest = StoreFixture;

namespace {

// The bytes are compared both ways: reading them must give this encoding and text, and writing
// that text in that encoding must give the same bytes again. The text therefore has \n where the
// bytes have CR LF.
struct RoundTrip {
    const char* label;
    QByteArray bytes;
    TextEncoding encoding;
    QString text;
};

// Gives the code units without a byte-order mark, up to the terminating zero. U+65E5 becomes E5 65
// in little-endian order and 65 E5 in big-endian order.
QByteArray utf16(const char16_t* s, bool bigEndian) {
    QByteArray out;
    for (; *s; ++s) {
        const char hi = char(*s >> 8), lo = char(*s & 0xFF);
        out.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
    }
    return out;
}

} // namespace

TEST_F(TextFileTest, FilesComeBackByteForByte) {
    // Plain ASCII and an empty file count as UTF-8 without a mark. In the cp1252 case, byte 81 has
    // no character in that code page; it is read as U+0081 so that saving can put the same byte
    // back.
    const RoundTrip cases[] = {
        {"utf8 mark", QByteArray("\xEF\xBB\xBF") + "Caf\xC3\xA9\r\nfin", TextEncoding::Utf8Bom,
         u"Café\nfin"_s},
        {"utf8 plain", "Caf\xC3\xA9 \xE2\x82\xAC\r\n", TextEncoding::Utf8, u"Café €\n"_s},
        {"ascii", "Bonjour\r\n\r\n", TextEncoding::Utf8, u"Bonjour\n\n"_s},
        {"empty", "", TextEncoding::Utf8, QString()},
        {"cp1252", "Caf\xE9 \x80 \x9C\x81\r\nl\xE0", TextEncoding::Windows1252, u"Café € œ\u0081\nlà"_s},
        {"utf16le", QByteArray("\xFF\xFE") + utf16(u"\u00c9t\u00e9\r\n\u65e5", false), TextEncoding::Utf16LE,
         u"Été\n日"_s},
        {"utf16be", QByteArray("\xFE\xFF") + utf16(u"\u00c9t\u00e9\r\n\u65e5", true), TextEncoding::Utf16BE,
         u"Été\n日"_s},
        {"mark alone", "\xEF\xBB\xBF", TextEncoding::Utf8Bom, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        write("f/t.txt", c.bytes);
        const TextFileContent content = readTextFile(path("f/t.txt"));
        EXPECT_EQ(content.encoding, c.encoding);
        EXPECT_EQ(content.text, c.text);
        EXPECT_EQ(writeTextFile(path("f/copy.txt"), content.text, content.encoding), c.encoding);
        EXPECT_EQ(read("f/copy.txt"), c.bytes);
    }
}

TEST_F(TextFileTest, LineBreaksBecomeCrLfAndNoFinalBreakIsAdded) {
    // Each of the three kinds of break becomes one \n. The end, \n followed by \r, is not a pair
    // but two breaks, so an empty line stands between d and e.
    write("f/t.txt", "a\nb\rc\r\nd\n\re");
    const TextFileContent content = readTextFile(path("f/t.txt"));
    EXPECT_EQ(content.text, "a\nb\nc\nd\n\ne");
    writeTextFile(path("f/t.txt"), content.text, content.encoding);
    EXPECT_EQ(read("f/t.txt"), "a\r\nb\r\nc\r\nd\r\n\r\ne");

    // Text that did not come through the reader may still hold other breaks. The writer must keep
    // an existing CR LF as it is, not double its CR, and complete the lone \r.
    writeTextFile(path("f/u.txt"), "x\r\ny\rz", TextEncoding::Utf8);
    EXPECT_EQ(read("f/u.txt"), "x\r\ny\r\nz");
}

TEST_F(TextFileTest, TextTheCodePageCannotHoldIsWrittenAsUtf8WithMark) {
    EXPECT_EQ(writeTextFile(path("t.txt"), u"Café 日本"_s, TextEncoding::Windows1252), TextEncoding::Utf8Bom);
    EXPECT_EQ(read("t.txt"), QByteArray("\xEF\xBB\xBF") + "Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(writeTextFile(path("u.txt"), u"Café"_s, TextEncoding::Windows1252), TextEncoding::Windows1252);
    EXPECT_EQ(read("u.txt"), "Caf\xE9");
}

// Each text fits the encoding asked for, but its bytes would be taken for something else on
// reading. "Ã©" in Windows-1252 is C3 A9, which is also valid UTF-8 for "é"; "ï»¿" is EF BB BF,
// the UTF-8 mark itself. With a real mark in front, the reader drops that one and keeps the rest,
// even a leading U+FEFF.
TEST_F(TextFileTest, TextThatWouldReadBackAsOtherCharactersIsWrittenAsUtf8WithMark) {
    const struct {
        const char* label;
        QString text;
        TextEncoding encoding;
    } cases[] = {
        {"starts with U+FEFF", u"\uFEFFtitre"_s, TextEncoding::Utf8},
        {"cp1252 bytes of a UTF-8 mark", u"ï»¿titre"_s, TextEncoding::Windows1252},
        {"cp1252 bytes of a UTF-16 mark", u"ÿþtitre"_s, TextEncoding::Windows1252},
        {"cp1252 bytes that are valid UTF-8", u"Ã© et Ã¨"_s, TextEncoding::Windows1252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(writeTextFile(path("t.txt"), c.text, c.encoding), TextEncoding::Utf8Bom);
        EXPECT_EQ(readTextFile(path("t.txt")).text, c.text);
    }
    // Plain text keeps its encoding: ASCII is the same bytes in both.
    EXPECT_EQ(writeTextFile(path("t.txt"), u"abc"_s, TextEncoding::Windows1252), TextEncoding::Windows1252);
    EXPECT_EQ(read("t.txt"), "abc");
}

TEST_F(TextFileTest, FailuresCarryThePathAndTheSystemsReason) {
    const QString missing = path("absent.txt");
    try {
        readTextFile(missing);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.status().code(), Status::Code::CannotOpen);
        EXPECT_EQ(e.status().path(), missing);
        EXPECT_FALSE(e.status().reason().isEmpty());
    }

    const QString noFolder = path("Gone/t.txt");
    try {
        writeTextFile(noFolder, "texte", TextEncoding::Utf8);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.status().code(), Status::Code::CannotCreate);
        EXPECT_EQ(e.status().path(), noFolder);
        EXPECT_FALSE(e.status().reason().isEmpty());
    }
    // Saving does not create the missing folder on its way to failing.
    EXPECT_FALSE(exists("Gone"));
}

TEST_F(TextFileTest, FailedWriteLeavesTheOldFileAndNoLeftovers) {
    write("f/t.txt", "ancien");
    // A folder that is not empty stands where the text should go, so the save cannot put its file
    // in place. The listing afterwards includes hidden entries and would show a temporary file
    // left behind.
    mkdir("f/dir.txt/inside");
    EXPECT_THROW(writeTextFile(path("f/dir.txt"), "nouveau", TextEncoding::Utf8), FileError);
    EXPECT_EQ(entries("f"), (QStringList{"dir.txt", "t.txt"}));
    writeTextFile(path("f/t.txt"), "nouveau", TextEncoding::Utf8);
    EXPECT_EQ(read("f/t.txt"), "nouveau");
    EXPECT_EQ(entries("f"), (QStringList{"dir.txt", "t.txt"}));
}

// On Windows a reader that does not share deletion (as QFile opens files there) keeps a file from
// being replaced; the save waits for it a little rather than fail. Elsewhere it never blocks.
TEST_F(TextFileTest, AFileAnotherProgramReadsForAMomentIsStillReplaced) {
    write("f/t.txt", "ancien");
    QFile reader(path("f/t.txt"));
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    // The reader belongs to this thread until join(), so the test does not touch it meanwhile. The
    // save is checked with EXPECT, not ASSERT, so that join() is reached even when it fails:
    // destroying a thread still joinable would end the whole program.
    std::thread letGo([&reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        reader.close();
    });
    EXPECT_NO_THROW(writeTextFile(path("f/t.txt"), "nouveau", TextEncoding::Utf8));
    letGo.join();
    EXPECT_EQ(read("f/t.txt"), "nouveau");
    EXPECT_EQ(entries("f"), QStringList{"t.txt"});
}

TEST_F(TextFileTest, AFolderIsNoTextFile) {
    mkdir("f/Dossier.txt");
    EXPECT_THROW(readTextFile(path("f/Dossier.txt")), FileError);
}

TEST_F(TextFileTest, ReadOnlyFileIsNotReplaced) {
    if (testplatform::runsAsRoot())
        GTEST_SKIP() << "root may write anything";
    write("f/t.txt", "garde");
    // On POSIX systems, replacing a file by a rename needs write permission on the folder only, so
    // the file's own permissions have to be respected by the save itself.
    QFile::setPermissions(path("f/t.txt"), QFile::ReadOwner);
    EXPECT_THROW(writeTextFile(path("f/t.txt"), "autre", TextEncoding::Utf8), FileError);
    EXPECT_EQ(read("f/t.txt"), "garde");
}
