#include "session/Session.h"

#include "store/TextFile.h"

#include "Platform.h"
#include "Watchdog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

using session::OutsideChange;
using store::TextEncoding;

// The editor as a plain string, with the versions the session said it kept.
class StringView : public session::TextView {
public:
    QString text;
    QStringList versions;

    QString editorText() const override { return text; }
    void showText(const QString& shown) override { text = shown; }
    void outsideVersionKept(const QString& name) override { versions.append(name); }
};

// A forum "Aide" with the speech "A" open; "another program" writes the files directly.
class OutsideChangesTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    StringView view;
    session::Session session{view};

    OutsideChangesTest() {
        EXPECT_TRUE(tmp.isValid() && QDir(tmp.path()).mkpath("Aide"));
        session.setStoreRoot(tmp.path() + '/');
        session.setForum("Aide");
    }
    QString path(const QString& name) const { return tmp.path() + "/Aide/" + name; }
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Another machine's time, so that the version's name is known.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 16), QTime(21, 5, 33)),
                                     QFileDevice::FileModificationTime));
    }
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList files() const { return QDir(path("")).entryList(QDir::Files, QDir::Name); }
    static QByteArray encoded(const QString& text, TextEncoding encoding) {
        return store::encodeText(text, encoding);
    }
};

TEST_F(OutsideChangesTest, UneditedTextIsReloadedInItsNewEncoding) {
    write("A.txt", "un\r\ndeux");
    session.openSpeech("A");
    write("A.txt", "un\r\ndeux, caf\xE9"); // Windows-1252 now
    EXPECT_EQ(session.openFileChangedOutside(), OutsideChange::Reloaded);
    EXPECT_EQ(view.text, "un\ndeux, café");
    EXPECT_EQ(session.encoding(), TextEncoding::Windows1252);
    EXPECT_FALSE(session.hasUnsavedText());
    // Nothing to write: the reload is what the file holds.
    session.saveBeforeLeaving();
    EXPECT_EQ(read("A.txt"), "un\r\ndeux, caf\xE9");
    EXPECT_EQ(files(), QStringList{"A.txt"});
}

TEST_F(OutsideChangesTest, OwnSaveAndATouchAreNoOutsideChange) {
    write("A.txt", "un");
    session.openSpeech("A");
    view.text = "un, revu";
    session.saveOpenText();
    EXPECT_EQ(session.openFileChangedOutside(), OutsideChange::None);
    write("A.txt", "un, revu"); // the same bytes again, another time
    EXPECT_EQ(session.openFileChangedOutside(), OutsideChange::None);
    EXPECT_EQ(view.text, "un, revu");
}

// Edited in the window and changed outside: the save point keeps both, each byte for byte in its own
// encoding, whether or not the change was reported before the save.
TEST_F(OutsideChangesTest, BothTextsSurviveTheSavePointInTheirOwnEncodings) {
    const struct {
        QByteArray loaded;  // what the window read (its encoding is the editor's)
        QByteArray outside; // what the other program wrote
        TextEncoding editorEncoding;
        bool reported;
    } cases[] = {
        // One case a line, and split literals kept where a hex escape must end.
        // clang-format off
        {"\xFF\xFEh\0\xE9\0", "caf\xE9 noir", TextEncoding::Utf16LE, true},
        {"caf\xE9", "\xEF\xBB\xBF" "caf\xC3\xA9 cr\xC3\xA8me", TextEncoding::Windows1252, true},
        {"\xEF\xBB\xBF" "caf\xC3\xA9", "\xFE\xFF\0h\0i", TextEncoding::Utf8Bom, false},
        // clang-format on
    };
    for (const auto& c : cases) {
        for (const QString& f : files())
            QFile::remove(path(f));
        view.versions.clear();
        write("A.txt", c.loaded);
        session.openSpeech("A");
        ASSERT_EQ(session.encoding(), c.editorEncoding);
        view.text = "édité ici";
        write("A.txt", c.outside);
        if (c.reported) {
            EXPECT_EQ(session.openFileChangedOutside(), OutsideChange::Edited);
            EXPECT_EQ(view.text, "édité ici");
        }
        session.saveBeforeLeaving();

        const QString version = "A (version externe 2026-12-16 21-05-33)";
        EXPECT_EQ(view.versions, QStringList{version});
        EXPECT_EQ(files(), (QStringList{version + ".txt", "A.txt"}));
        EXPECT_EQ(read(version + ".txt"), c.outside);
        EXPECT_EQ(read("A.txt"), encoded("édité ici", TextEncoding(c.editorEncoding)));
        // Saved: the next save point has nothing more to keep.
        session.saveOpenText();
        EXPECT_EQ(view.versions.size(), 1);
    }
}

TEST_F(OutsideChangesTest, VersionOfASubcategoryNamesBothAndNeverTakesAName) {
    write("A.txt", "texte");
    write("A.court", "court");
    session.openSpeech("A");
    session.loadSubcat("A", "court");
    session.setSubcatOpen(true);
    session.setVersionPattern("%1 (external version %2)");
    write("A - court (external version 2026-12-16 21-05-33).TXT", "pris"); // taken, in another letter case
    view.text = "court, revu";
    write("A.court", "court, d'ailleurs");
    session.saveOpenText();
    EXPECT_EQ(view.versions, QStringList{"A - court (external version 2026-12-16 21-05-33) 2"});
    EXPECT_EQ(read("A - court (external version 2026-12-16 21-05-33) 2.txt"), "court, d'ailleurs");
    EXPECT_EQ(read("A.court"), "court, revu");
}

// Deleted outside, or its forum moved away: the editor keeps the text and the next save point, even
// without an edit, writes it back where it was.
TEST_F(OutsideChangesTest, ATextRemovedOutsideIsWrittenBack) {
    write("A.txt", "garde-moi");
    session.openSpeech("A");
    ASSERT_TRUE(QFile::remove(path("A.txt")));
    EXPECT_EQ(session.openFileChangedOutside(), OutsideChange::Removed);
    EXPECT_EQ(view.text, "garde-moi");
    session.saveOpenText();
    EXPECT_EQ(read("A.txt"), "garde-moi");

    ASSERT_TRUE(QDir(tmp.path()).rename("Aide", "Ailleurs"));
    EXPECT_EQ(session.openFileChangedOutside(), OutsideChange::Removed);
    session.saveBeforeLeaving();
    EXPECT_EQ(read("A.txt"), "garde-moi");
    EXPECT_TRUE(view.versions.isEmpty());
}

} // namespace

#ifndef Q_OS_WIN
// Another program renames a FIFO, then a link to /dev/zero, over the open file while it holds edits:
// the check and the save points end at once, the device is never written through the link, and the
// edits stay in the editor.
TEST_F(OutsideChangesTest, FifoOrDeviceRenamedOverTheOpenFileNeverBlocks) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "link to /dev/zero");
        write("A.txt", "un");
        session.openSpeech("A");
        view.text = "un, revu";
        const QString placed = path("placed");
        if (fifo)
            ASSERT_TRUE(testplatform::makeFifo(placed));
        else
            ASSERT_TRUE(QFile::link("/dev/zero", placed));
        ASSERT_EQ(std::rename(QFile::encodeName(placed), QFile::encodeName(path("A.txt"))), 0);

        const Watchdog watchdog(fifo ? "a FIFO renamed over the open file" : "/dev/zero renamed over it");
        EXPECT_EQ(session.openFileChangedOutside(), OutsideChange::None);
        const session::Outcome saved = session.save();
        EXPECT_EQ(view.text, "un, revu");
        // The FIFO is in the store: the save replaces it with the text, as any file of the store. The
        // link is kept aside as the other program's version, never written through.
        EXPECT_TRUE(saved.ok()) << saved.fault.reason().toStdString();
        EXPECT_EQ(read("A.txt"), "un, revu");
        EXPECT_EQ(view.versions.size(), fifo ? 0 : 1);
        if (!fifo) {
            EXPECT_TRUE(QFileInfo(path(view.versions.first() + ".txt")).isSymLink());
            ASSERT_TRUE(QFile::remove(path(view.versions.first() + ".txt")));
            view.versions.clear();
        }
        ASSERT_TRUE(QFile::remove(path("A.txt")));
    }
}
// A forum folder that leads out of the store: its texts open read-only, and an edit is refused with the
// link's message rather than written there; the file outside keeps its bytes.
TEST_F(OutsideChangesTest, NothingIsWrittenThroughAForumLeadingOutside) {
    QTemporaryDir elsewhere;
    QFile outside(elsewhere.path() + "/B.txt");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly) && outside.write("dehors") == 6);
    outside.close();
    ASSERT_TRUE(QFile::link(elsewhere.path(), tmp.path() + "/Partage"));
    session.setForum("Partage");
    session.openSpeech("B");
    EXPECT_TRUE(session.openTextReadOnly());
    view.text = "dehors, revu";
    EXPECT_EQ(session.save().fault.code(), store::Status::Code::OutsideStore);
    EXPECT_EQ(session.addSpeech("C").message, settings::TextKey::LinkLeadsOutside);
    ASSERT_TRUE(outside.open(QIODevice::ReadOnly));
    EXPECT_EQ(outside.readAll(), "dehors");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"B.txt"});
}
#endif
