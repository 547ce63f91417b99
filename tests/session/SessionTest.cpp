/*
 * Drives a session step by step, without the outcomes that wrap the user's operations, and checks
 * which files get written and what stays open. A test puts raw bytes in the forum's folder, lets
 * the session load them into the view's string, edits that string and calls a save point, then
 * reads the bytes back. What decides a write is whether the editor's text differs from what was
 * last read or saved for that file. Failures arrive here as store::FileError exceptions. For a
 * sub-category the order is openSpeech, loadSubcat, then setSubcatOpen(true).
 */
#include "session/Session.h"

#include "FileBytes.h"
#include "WriteFault.h"
#include "store/FileError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The editor as a plain string, with a count of the loads and writes the session reported.
class StringView : public session::TextView {
public:
    QString text;
    int changes = 0;

    QString editorText() const override { return text; }
    void showText(const QString& shown) override { text = shown; }
    void filesChanged() override { ++changes; }
};

// A store root with one forum, "Aide", in a temporary folder.
class SessionTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    StringView view;
    session::Session session{view};

    // The root is passed with its closing slash, and the forum's folder exists before the session
    // is pointed at it.
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("Aide")));
        session.setStoreRoot(tmp.path() + QLatin1Char('/'));
        session.setForum(QStringLiteral("Aide"));
    }

    QString path(const QString& name) const { return tmp.path() + QStringLiteral("/Aide/") + name; }
    void write(const QString& name, const QByteArray& bytes) { writeBytes(path(name), bytes); }
    QByteArray read(const QString& name) const { return readBytes(path(name)); }
    QDateTime modified(const QString& name) const { return QFileInfo(path(name)).lastModified(); }
    // Opens the speech "A" and shows its sub-category "court".
    void openSubcat() {
        write(QStringLiteral("A.txt"), "texte");
        write(QStringLiteral("A.court"), "court");
        session.openSpeech(QStringLiteral("A"));
        session.loadSubcat(QStringLiteral("A"), QStringLiteral("court"));
        session.setSubcatOpen(true);
    }
    // Gives the file a fixed time in the past, so that a rewrite shows as a new time even when the
    // bytes are equal; with a fresh file the two times could be too close to tell apart. Opening
    // for reading is enough to set the time and leaves the content alone. Call it before noting
    // the time to compare with.
    void age(const QString& name) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(
            file.setFileTime(QDateTime(QDate(2017, 7, 14), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
};

TEST_F(SessionTest, viewedTextIsNotWrittenAndEditedTextKeepsItsEncoding) {
    // A lone E9 byte is not valid UTF-8, so the file is taken as Windows-1252, where it is "é".
    write(QStringLiteral("A.txt"), "caf\xE9\r\nnoir");
    age(QStringLiteral("A.txt"));
    const QDateTime before = modified(QStringLiteral("A.txt"));
    session.openSpeech(QStringLiteral("A"));
    EXPECT_EQ(session.speech(), QStringLiteral("A"));
    EXPECT_EQ(session.encoding(), store::TextEncoding::Windows1252);
    EXPECT_FALSE(session.hasUnsavedText());

    session.saveOpenText();
    session.saveBeforeLeaving();
    EXPECT_EQ(read(QStringLiteral("A.txt")), QByteArray("caf\xE9\r\nnoir"));
    // Equal bytes alone would not prove that nothing was written; the unchanged time does.
    EXPECT_EQ(modified(QStringLiteral("A.txt")), before);

    view.text = QStringLiteral("café crème");
    EXPECT_TRUE(session.hasUnsavedText());
    session.saveOpenText();
    // The "è" typed here comes out as the single byte E8, where UTF-8 would give C3 A8: the save
    // used the encoding found at the load.
    EXPECT_EQ(read(QStringLiteral("A.txt")), QByteArray("caf\xE9 cr\xE8me"));
    EXPECT_FALSE(session.hasUnsavedText());
}

TEST_F(SessionTest, subcategoryNotReadSinceTheLoadIsWrittenEvenUnchanged) {
    // The first "+": the new, empty sub-category file gets the speech's text.
    write(QStringLiteral("A.txt"), "texte");
    write(QStringLiteral("A.A"), "");
    session.openSpeech(QStringLiteral("A"));
    // The editor still holds "texte" as loaded from A.txt, so nothing counts as edited, yet A.A is
    // empty and has not been read. Skipping the write for lack of an edit would leave it empty.
    session.saveSubcat(QStringLiteral("A"), QStringLiteral("A"));
    EXPECT_EQ(read(QStringLiteral("A.A")), QByteArray("texte"));

    // Read since: left alone until edited.
    session.loadSubcat(QStringLiteral("A"), QStringLiteral("A"));
    age(QStringLiteral("A.A"));
    const QDateTime before = modified(QStringLiteral("A.A"));
    session.saveSubcat(QStringLiteral("A"), QStringLiteral("A"));
    EXPECT_EQ(modified(QStringLiteral("A.A")), before);
}

TEST_F(SessionTest, openTextIsTheShownSubcategoryWhileOneIsOpen) {
    openSubcat();
    EXPECT_EQ(QDir::fromNativeSeparators(session.openTextPath()), path(QStringLiteral("A.court")));
    EXPECT_EQ(view.text, QStringLiteral("court"));

    view.text = QStringLiteral("court, revu");
    session.saveOpenText();
    EXPECT_EQ(read(QStringLiteral("A.court")), QByteArray("court, revu"));
    // saveOpenText writes the sub-category's file alone; the speech's own file keeps its text.
    EXPECT_EQ(read(QStringLiteral("A.txt")), QByteArray("texte"));

    session.closeSpeech();
    EXPECT_TRUE(session.openTextPath().isEmpty());
    EXPECT_FALSE(session.subcatOpen());
}

TEST_F(SessionTest, failedSaveOnLeavingKeepsTheSpeechOpenWithItsText) {
    write(QStringLiteral("A.txt"), "premier");
    write(QStringLiteral("B.txt"), "second");
    session.openSpeech(QStringLiteral("A"));
    view.text = QStringLiteral("premier, revu");
    {
        WriteFault fault(store::WriteStep::Write, QStringLiteral("No space left on device"),
                         QStringLiteral("A.txt"));
        EXPECT_THROW(session.saveBeforeLeaving(), store::FileError);
        // One hit shows that the exception came from this fault and that the write was not tried
        // again.
        EXPECT_EQ(fault.hits, 1);
    }
    EXPECT_EQ(read(QStringLiteral("A.txt")), QByteArray("premier"));
    EXPECT_EQ(session.speech(), QStringLiteral("A"));
    EXPECT_EQ(view.text, QStringLiteral("premier, revu"));
    // The failed save must not count as saved, or the next save point would skip the text and the
    // edits would be lost.
    EXPECT_TRUE(session.hasUnsavedText());

    // Once the disk takes it, the next save point writes the text.
    session.saveBeforeLeaving();
    EXPECT_EQ(read(QStringLiteral("A.txt")), QByteArray("premier, revu"));
}

// Leaving writes the sub-category's file first and the speech's file after it. The failure at the
// commit step therefore leaves both with their former bytes, and the text stays unsaved in the
// editor for another try.
TEST_F(SessionTest, failedSubcategoryWriteStopsBeforeTheTextFile) {
    openSubcat();
    view.text = QStringLiteral("court, revu");
    WriteFault fault(store::WriteStep::Commit, QStringLiteral("Read-only file system"),
                     QStringLiteral("A.court"));
    EXPECT_THROW(session.saveBeforeLeaving(), store::FileError);
    EXPECT_EQ(read(QStringLiteral("A.court")), QByteArray("court"));
    EXPECT_EQ(read(QStringLiteral("A.txt")), QByteArray("texte"));
    EXPECT_EQ(session.shownSubcat(), QStringLiteral("court"));
    EXPECT_TRUE(session.hasUnsavedText());
}

TEST_F(SessionTest, failedLoadLeavesNothingOpen) {
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("B.txt"))); // cannot be read as a file
    openSubcat();
    view.text = QStringLiteral("court, pas encore enregistré");

    // openSpeech does not save what it replaces: A.court still holds "court" afterwards. A caller
    // has to run a save point first, or the unsaved edits belong to no speech.
    EXPECT_THROW(session.openSpeech(QStringLiteral("B")), store::FileError);
    EXPECT_TRUE(session.speech().isEmpty());
    EXPECT_FALSE(session.subcatOpen());
    EXPECT_EQ(view.text, QStringLiteral("court, pas encore enregistré"));
    // The editor's text belongs to no speech now: no save point writes it anywhere.
    session.saveOpenText();
    session.saveBeforeLeaving();
    EXPECT_EQ(read(QStringLiteral("A.txt")), QByteArray("texte"));
    EXPECT_EQ(read(QStringLiteral("A.court")), QByteArray("court"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("B.txt"))).isDir());
}

TEST_F(SessionTest, failedSubcategoryLoadKeepsTheShownOneAndItsText) {
    openSubcat();
    view.text = QStringLiteral("court, revu");
    // There is no A.absent to read. The load has to fail before the shown name changes, or the
    // save below would put the text of "court" in the wrong file.
    EXPECT_THROW(session.loadSubcat(QStringLiteral("A"), QStringLiteral("absent")), store::FileError);
    EXPECT_EQ(session.shownSubcat(), QStringLiteral("court"));
    EXPECT_EQ(view.text, QStringLiteral("court, revu"));
    session.saveOpenText();
    EXPECT_EQ(read(QStringLiteral("A.court")), QByteArray("court, revu"));
}

TEST_F(SessionTest, renamedTextFileKeepsItsSavedText) {
    write(QStringLiteral("A.txt"), "texte");
    session.openSpeech(QStringLiteral("A"));
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("A.txt")), path(QStringLiteral("N.txt"))));
    // Follows the rename on disk: it tells the session that the text it read from A.txt now lies
    // in N.txt, and setSpeech then changes the open name. The aged time shows that the save point
    // finds nothing to write under the new name.
    session.textFileMoved(QStringLiteral("A"), QStringLiteral("N"));
    session.setSpeech(QStringLiteral("N"));
    age(QStringLiteral("N.txt"));
    const QDateTime before = modified(QStringLiteral("N.txt"));
    EXPECT_FALSE(session.hasUnsavedText());
    session.saveOpenText();
    EXPECT_EQ(modified(QStringLiteral("N.txt")), before);
}

} // namespace
