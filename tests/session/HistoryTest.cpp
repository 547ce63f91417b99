/*
 * Checks that the text a save or reload replaces is kept as a version, and that versions outlive
 * restores, renames and deletes. The fixture puts the store and its history in one temporary
 * folder; its cases write files directly, drive the session through a plain string view, then
 * compare files and versions byte for byte. The last case builds its own session, with the history
 * on a disk filled before the save. The expected lists rely on versions coming newest first.
 */
#include "session/Session.h"

#include "FileBytes.h"
#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The editor as a string with an undo step for each replaceText, as the window's editor has.
class UndoView : public session::TextView {
public:
    QString text;
    QStringList undo;

    QString editorText() const override { return text; }
    void showText(const QString& shown) override {
        text = shown;
        // Only replaceText can be undone: a step kept across a load would let undoLast bring back
        // the text of another speech.
        undo.clear();
    }
    void replaceText(const QString& shown) override {
        undo.append(text);
        text = shown;
    }
    // Needs a replaceText since the last showText, because takeLast must not run on an empty list.
    // Text the test assigns directly leaves no step.
    void undoLast() { text = undo.takeLast(); }
};

class HistorySession : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    UndoView view;
    session::Session session{view};

    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("Canneds/Aide")));
        session.setStoreRoot(tmp.path() + QStringLiteral("/Canneds/"));
        session.setForum(QStringLiteral("Aide"));
        // The history lies beside "Canneds", not inside it, so its files do not mix with those of
        // the forum.
        session.setHistoryFolder(tmp.path() + QStringLiteral("/history/"));
    }
    QString path(const QString& name) const { return tmp.path() + QStringLiteral("/Canneds/Aide/") + name; }
    void write(const QString& name, const QByteArray& bytes) { writeBytes(path(name), bytes); }
    QByteArray read(const QString& name) const { return readBytes(path(name)); }
    // Looks in the forum "Aide" only and keeps the order of the history's list. A listed version
    // that cannot be opened yields the marker of readBytes, so the comparison fails.
    QList<QByteArray> versions(const QString& fileName) const {
        QList<QByteArray> texts;
        for (const store::history::Version& v :
             session.history().list(QStringLiteral("Aide"), fileName).versions)
            texts.append(readBytes(v.path));
        return texts;
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void saveAs(const QString& text) {
        view.text = text;
        ASSERT_TRUE(session.save().ok());
    }
};

TEST_F(HistorySession, SavesKeepWhatTheyReplaceAndARestoreCanBeUndone) {
    write(QStringLiteral("A.txt"), "un");
    session.openSpeech(QStringLiteral("A"));
    saveAs(QStringLiteral("deux"));
    saveAs(QStringLiteral("trois"));
    saveAs(QStringLiteral("quatre"));
    // Saving the same text again keeps nothing more.
    saveAs(QStringLiteral("quatre"));
    // Four texts give three versions: "quatre" is in the file itself and nothing has replaced it
    // yet.
    EXPECT_EQ(versions(QStringLiteral("A.txt")), (QList<QByteArray>{"trois", "deux", "un"}));

    const store::history::VersionList listed = session.openTextVersions();
    ASSERT_EQ(listed.versions.size(), 3);
    view.text = QStringLiteral("quatre et demi"); // unsaved: the restore saves it first
    // The last path is the oldest version, "un". It is used again below, after this restore's own
    // save has added a newer version, so keeping a version must leave the older paths valid.
    ASSERT_TRUE(session.restoreVersion(listed.versions.last().path).ok());
    EXPECT_EQ(view.text, QStringLiteral("un"));
    EXPECT_EQ(read(QStringLiteral("A.txt")), QByteArray("quatre et demi"));
    // The file holds "quatre et demi" and the editor "un". The undo makes them equal again, which
    // must count as saved although the editor has changed twice.
    EXPECT_TRUE(session.hasUnsavedText());
    view.undoLast();
    EXPECT_EQ(view.text, QStringLiteral("quatre et demi"));
    EXPECT_FALSE(session.hasUnsavedText());
    // Restored and saved, the text it replaced is a version too.
    ASSERT_TRUE(session.restoreVersion(listed.versions.last().path).ok());
    ASSERT_TRUE(session.save().ok());
    EXPECT_EQ(read(QStringLiteral("A.txt")), QByteArray("un"));
    EXPECT_EQ(versions(QStringLiteral("A.txt")).first(), QByteArray("quatre et demi"));
}

TEST_F(HistorySession, AnotherProgramsVersionIsKeptWithItsOrigin) {
    write(QStringLiteral("A.txt"), "un");
    session.openSpeech(QStringLiteral("A"));
    write(QStringLiteral("A.txt"), "d'ailleurs");
    saveAs(QStringLiteral("le mien"));
    const store::history::VersionList listed = session.openTextVersions();
    // "un" is no version: the other program overwrote it without the session, so the save replaced
    // only "d'ailleurs".
    ASSERT_EQ(listed.versions.size(), 1);
    EXPECT_EQ(listed.versions[0].origin, store::history::Origin::AnotherProgram);
    EXPECT_EQ(readBytes(listed.versions[0].path), QByteArray("d'ailleurs"));
}

TEST_F(HistorySession, AnOutsideChangeSeenKeepsTheVersionTheEditorShowed) {
    write(QStringLiteral("A.txt"), "caf\xE9\r\nnoir");
    session.openSpeech(QStringLiteral("A"));
    write(QStringLiteral("A.txt"), "d'ailleurs");
    // The old bytes are already gone from the disk here, so the version must come from what the
    // session held since opening the file.
    ASSERT_EQ(session.openFileChangedOutside(), session::OutsideChange::Reloaded);
    EXPECT_EQ(view.text, QStringLiteral("d'ailleurs"));
    // In the file's own encoding and line breaks.
    EXPECT_EQ(versions(QStringLiteral("A.txt")), QList<QByteArray>{"caf\xE9\r\nnoir"});
}

TEST_F(HistorySession, RenamesCarryTheHistoryAndDeletesLeaveIt) {
    write(QStringLiteral("A.txt"), "texte");
    write(QStringLiteral("A.court"), "court");
    ASSERT_TRUE(session.selectSpeech(QStringLiteral("A")).ok());
    // "A" opens on its sub-category, so this save replaces A.court and keeps "court"; A.txt still
    // holds "texte".
    saveAs(QStringLiteral("court 2"));
    ASSERT_TRUE(session.selectSpeech(QStringLiteral("A")).ok()); // the ".txt" takes the shown text
    ASSERT_TRUE(session.renameSpeech(QStringLiteral("A"), QStringLiteral("B")).ok());
    EXPECT_EQ(versions(QStringLiteral("B.court")), QList<QByteArray>{"court"});
    EXPECT_EQ(versions(QStringLiteral("B.txt")), QList<QByteArray>{"texte"});
    EXPECT_TRUE(versions(QStringLiteral("A.txt")).isEmpty());
    ASSERT_TRUE(session.renameSubcat(QStringLiteral("long")).ok());
    EXPECT_EQ(versions(QStringLiteral("B.long")), QList<QByteArray>{"court"});
    ASSERT_TRUE(session.renameForum(QStringLiteral("Support")).ok());
    // Asked of the history directly, since versions() looks under "Aide".
    EXPECT_EQ(session.history().list(QStringLiteral("Support"), QStringLiteral("B.txt")).versions.size(), 1);
    // A deleted speech keeps its history.
    ASSERT_TRUE(session.deleteSpeech(QStringLiteral("B"), store::DeleteMode::ForGood).ok());
    EXPECT_EQ(session.history().list(QStringLiteral("Support"), QStringLiteral("B.txt")).versions.size(), 1);
}

// A version that cannot be kept stops the save: the file keeps its wording, nothing torn is left.
TEST(HistorySessionFaults, AFullHistoryDiskStopsTheSaveWhole) {
    FullDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    QTemporaryDir store;
    ASSERT_TRUE(QDir(store.path()).mkpath(QStringLiteral("Aide")));
    const QString file = store.path() + QStringLiteral("/Aide/A.txt");
    // Another file system than the history's: the version is a copy, which the full disk refuses.
    const QByteArray old(100 * 1024, 'a');
    writeBytes(file, old);
    UndoView view;
    session::Session session(view);
    session.setStoreRoot(store.path() + QLatin1Char('/'));
    session.setForum(QStringLiteral("Aide"));
    session.setHistoryFolder(disk.path(QStringLiteral("history")));
    session.openSpeech(QStringLiteral("A"));
    // Filled only once the speech is open, so that the first write to fail is the one the save
    // makes.
    ASSERT_GE(disk.fill(), 0);
    view.text = QStringLiteral("nouveau");
    const session::Outcome saved = session.save();
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(readBytes(file), old);
    EXPECT_TRUE(session.hasUnsavedText());
    const store::history::VersionList listed = session.openTextVersions();
    EXPECT_TRUE(listed.versions.isEmpty());
    EXPECT_EQ(listed.skipped, 0);
}

} // namespace
