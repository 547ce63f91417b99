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
#include <functional>

#include <gtest/gtest.h>

namespace {

using session::OutsideChange;
using store::TextEncoding;

// The editor as a plain string, with the versions the session said it kept.
class StringView : public session::TextView {
public:
    QString text;
    QStringList versions;
    QStringList writtenBack;

    QString editorText() const override { return text; }
    void showText(const QString& shown) override { text = shown; }
    void outsideVersionKept(const QString& name) override { versions.append(name); }
    void goneFileWrittenBack(const QString& path) override { writtenBack.append(path); }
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

// Deleted or renamed outside while the editor has no edits: that stays done. The text closes, or follows
// the file with the same text that came at the same moment; no save point writes the old name back.
TEST_F(OutsideChangesTest, AnUneditedTextFollowsAnOutsideDeleteOrRename) {
    const struct {
        const char* what;
        std::function<bool(const QString& root)> change;
        session::Arrivals arrivals;
        OutsideChange expected;
        QString forum, speech; // what is open afterwards
        QStringList aideFiles;
    } cases[] = {
        {"deleted",
         [](const QString& r) { return QFile::remove(r + "/Aide/A.txt"); },
         {},
         OutsideChange::Closed,
         "Aide",
         "",
         {"B.txt"}},
        {"renamed",
         [](const QString& r) { return QFile::rename(r + "/Aide/A.txt", r + "/Aide/Neuf.txt"); },
         {{"Neuf.txt"}, {}},
         OutsideChange::Moved,
         "Aide",
         "Neuf",
         {"B.txt", "Neuf.txt"}},
        // B holds other text: the new file with A's text is the one A went to.
        {"renamed among others",
         [](const QString& r) {
             return QFile::rename(r + "/Aide/A.txt", r + "/Aide/Neuf.txt") &&
                    QFile::remove(r + "/Aide/B.txt") &&
                    QFile::copy(r + "/Aide/Neuf.txt", r + "/Aide/Copie.court");
         },
         {{"B.txt", "Copie.court", "Neuf.txt"}, {}},
         OutsideChange::Moved,
         "Aide",
         "Neuf",
         {"Copie.court", "Neuf.txt"}},
        {"forum renamed",
         [](const QString& r) { return QDir(r).rename("Aide", "Ailleurs"); },
         {{}, {"Ailleurs"}},
         OutsideChange::Moved,
         "Ailleurs",
         "A",
         {}},
        // Another text under the new name is no rename.
        {"replaced by another text",
         [](const QString& r) {
             return QFile::rename(r + "/Aide/B.txt", r + "/Aide/A2.txt") && QFile::remove(r + "/Aide/A.txt");
         },
         {{"A2.txt"}, {}},
         OutsideChange::Closed,
         "Aide",
         "",
         {"A2.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(tmp.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path("")));
        session.setForum("Aide");
        write("A.txt", "texte de A");
        write("B.txt", "texte de B");
        session.openSpeech("A");
        ASSERT_TRUE(c.change(tmp.path()));

        EXPECT_EQ(session.openFileChangedOutside(c.arrivals), c.expected);
        EXPECT_EQ(session.forum(), c.forum);
        EXPECT_EQ(session.speech(), c.speech);
        EXPECT_EQ(view.text, "texte de A");
        session.saveBeforeLeaving();
        EXPECT_EQ(files(), c.aideFiles);
        EXPECT_FALSE(QFileInfo::exists(path("A.txt")));
        if (c.forum == "Ailleurs") {
            EXPECT_EQ(session.openTextPath(), tmp.path() + "/Ailleurs/A.txt");
            EXPECT_FALSE(QFileInfo::exists(path("")));
        }
        EXPECT_TRUE(view.writtenBack.isEmpty());
    }
}

// A click or a close that comes before the report: an unedited text whose file or forum went is not
// written back, neither its ".txt" nor its shown sub-category.
TEST_F(OutsideChangesTest, ASavePointBeforeTheReportWritesNothingBack) {
    write("A.txt", "texte");
    write("A.court", "court");
    session.openSpeech("A");
    session.saveBeforeLeaving();
    ASSERT_TRUE(QFile::remove(path("A.txt")));
    session.saveBeforeLeaving();
    EXPECT_EQ(files(), QStringList{"A.court"});

    session.loadSubcat("A", "court");
    session.setSubcatOpen(true);
    ASSERT_TRUE(QDir(path("")).removeRecursively());
    session.saveBeforeLeaving();
    EXPECT_FALSE(QFileInfo::exists(path("")));
}

// With unsaved edits, a rename is followed and the edits go to the new name; a delete keeps them in the
// editor and the next save point writes them back, the forum folder made again, and says so.
TEST_F(OutsideChangesTest, UnsavedEditsAreNeverLost) {
    write("A.txt", "un");
    session.openSpeech("A");
    view.text = "un, revu";
    ASSERT_TRUE(QFile::rename(path("A.txt"), path("Neuf.txt")));
    EXPECT_EQ(session.openFileChangedOutside({{"Neuf.txt"}, {}}), OutsideChange::Moved);
    EXPECT_TRUE(session.hasUnsavedText());
    session.saveOpenText();
    EXPECT_EQ(files(), QStringList{"Neuf.txt"});
    EXPECT_EQ(read("Neuf.txt"), "un, revu");

    view.text = "un, revu deux fois";
    ASSERT_TRUE(QDir(path("")).removeRecursively());
    EXPECT_EQ(session.openFileChangedOutside(), OutsideChange::GoneWithEdits);
    EXPECT_EQ(view.text, "un, revu deux fois");
    EXPECT_TRUE(view.writtenBack.isEmpty());
    session.saveBeforeLeaving();
    EXPECT_EQ(read("Neuf.txt"), "un, revu deux fois");
    EXPECT_EQ(view.writtenBack, QStringList{path("Neuf.txt")});
    EXPECT_TRUE(view.versions.isEmpty());
}

// The shown sub-category deleted elsewhere: the speech shows the first one left, or its own text when
// none is; renamed with its speech: it is followed to the new names.
TEST_F(OutsideChangesTest, ASubcategoryGoneOutsideIsFollowed) {
    write("A.txt", "texte");
    write("A.court", "court");
    write("A.long", "long");
    session.openSpeech("A");
    session.loadSubcat("A", "court");
    session.setSubcatOpen(true);
    ASSERT_TRUE(QFile::remove(path("A.court")));
    EXPECT_EQ(session.openFileChangedOutside(), OutsideChange::SubcatClosed);
    EXPECT_EQ(session.shownSubcat(), "long");
    EXPECT_EQ(view.text, "long");
    EXPECT_EQ(session.subcats(), QStringList{"long"});

    // The speech renamed with its sub-categories: the .txt holds other text, the sub-category is found.
    for (const char* name : {"A.txt", "A.long"})
        ASSERT_TRUE(QFile::rename(path(name), path(QString(name).replace("A.", "B."))));
    EXPECT_EQ(session.openFileChangedOutside({{"B.txt", "B.long"}, {}}), OutsideChange::Moved);
    EXPECT_EQ(session.speech(), "B");
    EXPECT_TRUE(session.subcatOpen());
    EXPECT_EQ(session.shownSubcat(), "long");
    EXPECT_EQ(session.openTextPath(), path("B.long"));

    ASSERT_TRUE(QFile::remove(path("B.long")));
    EXPECT_EQ(session.openFileChangedOutside(), OutsideChange::SubcatClosed);
    EXPECT_FALSE(session.subcatOpen());
    EXPECT_EQ(view.text, "texte");
    session.saveBeforeLeaving();
    EXPECT_EQ(files(), QStringList{"B.txt"});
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
