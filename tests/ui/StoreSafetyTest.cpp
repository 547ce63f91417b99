/*
 * Drives the main window through a WindowFixture and checks what is left on disk, in the trash and
 * on screen after creating, saving, renaming or deleting. A test lays out files and configuration,
 * starts the form, queues the answers its dialogs will need and then acts through the real buttons
 * and lists. A speech is the file Aide/<name>.txt and its sub-categories are
 * Aide/<name>.<sub-category>, so plain folder listings show what an operation touched. The file
 * size limit is held in an inner block, so that the checks after it run without it.
 */
#include "Controls.h"
#include "Faults.h"
#include "Platform.h"
#include "WindowFixture.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// What the store's operations do when the disk says no, when names differ only in letter case, and
// where deleted texts go: nothing half done, nothing done to the wrong entry, nothing lost for good.
class StoreSafetyTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs these slots in order of declaration and calls the slot ending in _data first,
    // to fill the rows that its namesake reads with QFETCH.
    void failedCreateLeavesNothing_data();
    void failedCreateLeavesNothing();
    void lookAlikeForumsAreToldApart_data();
    void lookAlikeForumsAreToldApart();
    void lookAlikeSpeechStaysShownAfterAFailedSave();
    void deleteOnAReadOnlyStoreSaysWhy_data();
    void deleteOnAReadOnlyStoreSaysWhy();
    void subcategoryRenameShowsWhyTheSaveFailed();
    void deletesGoToTheTrash_data();
    void deletesGoToTheTrash();
    void withoutATrashTheDeleteAsksFirst_data();
    void withoutATrashTheDeleteAsksFirst();
    void saveLeftoversAreNeverShownAndOldOnesLeave();

private:
    static void speeches(WindowFixture& f, bool withSubcats,
                         const QString& lastForum = QStringLiteral("Aide"));
    static QStringList entries(const DropDownCombo* box);
    // Deletes the open "forum", "speech" or sub-category as a user does, answering the confirmation,
    // then any further question with `more`.
    static void deleteConfirmed(WindowFixture& f, const QString& what, const QList<MessageButton>& more = {});
    static void setAge(const QString& path, qint64 seconds);
    // Longer than the size limit the tests set: its write fails as on a full disk.
    static QString longText() { return QString(20000, QLatin1Char('x')); }
};

// Starts the form itself, so files that must be seen at start-up have to be written before this
// call. Bienvenue and its two sub-categories hold three different texts, so the editor or the
// files tell which one was open. Without sub-categories the edits belong to Bienvenue.txt itself.
void StoreSafetyTest::speeches(WindowFixture& f, bool withSubcats, const QString& lastForum) {
    f.writeFile(QStringLiteral("Aide/Accueil.txt"), "Accueil");
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "Bonjour");
    if (withSubcats) {
        f.writeFile(QStringLiteral("Aide/Bienvenue.Court"), "Salut");
        f.writeFile(QStringLiteral("Aide/Bienvenue.Long"), "Bonjour et bienvenue");
    }
    // Langue names the forum opened at start-up; with Langue2=English the expected messages begin
    // with "en:".
    f.writeConfig({QStringLiteral("Langue=") + lastForum, QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
}

// The answers are queued before the click because the questions are asked while the click is still
// being handled; when this returns, the deletion has been carried out or refused.
void StoreSafetyTest::deleteConfirmed(WindowFixture& f, const QString& what,
                                      const QList<MessageButton>& more) {
    // The sub-category question is confirmed with OK, the forum and speech questions with Yes.
    f.dialogs.answerMessage(what == QLatin1String("subcategory") ? OkButton : YesButton);
    // Answers are taken in the order they were queued, so these reach only the questions after the
    // first confirmation.
    for (MessageButton answer : more)
        f.dialogs.answerMessage(answer);
    if (what == QLatin1String("forum")) {
        QTest::mouseClick(deleteForumButton(f.form()), Qt::LeftButton);
    } else if (what == QLatin1String("speech")) {
        deleteSpeechAction(f.form())->trigger();
    } else {
        QTest::mouseClick(deleteSubcatButton(f.form()), Qt::LeftButton);
    }
}

// Keeps the spelling of each entry as shown. QStringList::contains compares case by default, which
// is how the look-alike test tells "aide" from "Aide".
QStringList StoreSafetyTest::entries(const DropDownCombo* box) {
    QStringList names;
    for (int k = 0; k < box->count(); ++k)
        names << box->itemText(k);
    return names;
}

// Moves the modification time back: 3600 makes a file look one hour old. ReadWrite keeps the
// content, where WriteOnly alone would truncate it. Call it after the last write, which would set
// the time to now again.
void StoreSafetyTest::setAge(const QString& path, qint64 seconds) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-seconds),
                             QFileDevice::FileModificationTime));
}

// notCreated is the file that must be absent afterwards. In the second row it is not the file
// whose write fails: the long text belongs to Bienvenue.txt, yet Nouveau.txt has to be gone.
void StoreSafetyTest::failedCreateLeavesNothing_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("notCreated");
    // The first "+" creates N.N, then writes the text into it.
    QTest::newRow("first sub-category") << "plus"
                                        << "Aide/Bienvenue.Bienvenue";
    // A new speech is selected at once, which saves the open one.
    QTest::newRow("new speech") << "add"
                                << "Aide/Nouveau.txt";
}

// A create that fails must leave list, selection, editor and files as they were, with a single
// message. Bienvenue starts without sub-categories here, so that "+" takes its first-time path and
// aims at Bienvenue.Bienvenue.
void StoreSafetyTest::failedCreateLeavesNothing() {
    QFETCH(QString, operation);
    QFETCH(QString, notCreated);
    WindowFixture f;
    speeches(f, false);
    f.clickCanned(QStringLiteral("Bienvenue"));
    f.setEditorText(longText());
    {
        // The 20000 characters of longText() cannot fit in 4096 bytes, while smaller files can
        // still be written. The guard must be gone before the checks below, hence the block.
        FileSizeLimit fullDisk(4096);
        if (!fullDisk.active())
            QSKIP("No file size limit on this system");
        // The first "+" asks for a confirmation only, a new speech asks for a title, so each
        // branch queues the kind of answer its dialog takes.
        if (operation == QLatin1String("plus")) {
            f.dialogs.answerMessage(OkButton);
            QTest::mouseClick(addSubcatButton(f.form()), Qt::LeftButton);
        } else {
            f.dialogs.answerTitle(QStringLiteral("Nouveau"));
            addSpeechAction(f.form())->trigger();
        }
    }
    QVERIFY(!f.exists(notCreated));
    // One failure gives one message; the confirmation answered for "+" is recorded in requests and
    // does not count here.
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.messages.first().contains(QStringLiteral(":ImpossibleCreer ")));
    QCOMPARE(speechList(f.form())->items(), (QStringList{"Accueil", "Bienvenue"}));
    QCOMPARE(f.form().session().speech(), QStringLiteral("Bienvenue"));
    // A disabled box means that the form does not believe in a first sub-category that was never
    // written.
    QVERIFY(!subcatBox(f.form())->isEnabled());
    QCOMPARE(f.editorText(), longText());
    // For the new speech this is the very file the failed write was aimed at: it must keep its old
    // text, neither emptied nor cut at the limit.
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.txt")), QByteArray("Bonjour"));
}

// Each operation runs with either spelling as the open forum. A lookup that ignored case would
// still hit the right one when it happens to come first, so one direction alone would prove
// little.
void StoreSafetyTest::lookAlikeForumsAreToldApart_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("rename");
    QTest::newRow("delete aide") << "aide"
                                 << "Aide" << false;
    QTest::newRow("delete Aide") << "Aide"
                                 << "aide" << false;
    QTest::newRow("rename aide") << "aide"
                                 << "Aide" << true;
    QTest::newRow("rename Aide") << "Aide"
                                 << "aide" << true;
}

void StoreSafetyTest::lookAlikeForumsAreToldApart() {
    if (testplatform::windows)
        QSKIP("The trash is the Recycle Bin there, which a test cannot redirect");
    QFETCH(QString, last);
    QFETCH(QString, other);
    QFETCH(bool, rename);
    WindowFixture f;
    // The two folders can stand side by side only where the file system tells letter case apart.
    // Their speeches have different names, so the speech list shows which folder was really read.
    f.writeFile(last + QStringLiteral("/Shown.txt"), "shown");
    f.writeFile(other + QStringLiteral("/Hidden.txt"), "other forum");
    f.writeConfig({QStringLiteral("Langue=") + last, QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    // The box shows the forum whose speeches are listed.
    QCOMPARE(forumBox(f.form())->currentText(), last);
    QCOMPARE(speechList(f.form())->items(), QStringList{QStringLiteral("Shown")});

    // Both branches end in the same state for the old name: its folder is gone and the look-alike
    // is untouched. A rename must also carry the box and the Langue setting along, or the next
    // start would look for a forum that no longer exists.
    if (rename) {
        f.dialogs.answerTitle(QStringLiteral("Autre"));
        QTest::mouseClick(renameForumButton(f.form()), Qt::LeftButton);
        QCOMPARE(f.readFile(QStringLiteral("Autre/Shown.txt")), QByteArray("shown"));
        QCOMPARE(forumBox(f.form())->currentText(), QStringLiteral("Autre"));
        QCOMPARE(f.setting(QStringLiteral("Langue")), QStringLiteral("Autre"));
    } else {
        f.dialogs.answerMessage(YesButton);
        QTest::mouseClick(deleteForumButton(f.form()), Qt::LeftButton);
        // The exact spelling is compared, so trashing the look-alike instead would show here.
        QCOMPARE(f.trashEntries(QStringLiteral("files")), QStringList{last});
    }
    QVERIFY(!QDir(f.root() + last).exists());
    QCOMPARE(f.readFile(other + QStringLiteral("/Hidden.txt")), QByteArray("other forum"));
    QVERIFY(entries(forumBox(f.form())).contains(other));
    QVERIFY(!entries(forumBox(f.form())).contains(last));
}

// Leaving a speech saves it first. When that save fails and the user keeps editing, the selection
// has to return from Zed to "note"; a search that ignored case could stop at "Note", and a later
// delete would then take the wrong speech.
void StoreSafetyTest::lookAlikeSpeechStaysShownAfterAFailedSave() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Aide/Note.txt"), "Note");
    f.writeFile(QStringLiteral("Aide/note.txt"), "note");
    f.writeFile(QStringLiteral("Aide/Zed.txt"), "Zed");
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    f.clickCanned(QStringLiteral("note"));
    f.setEditorText(longText());
    {
        FileSizeLimit fullDisk(4096);
        if (!fullDisk.active())
            QSKIP("No file size limit on this system");
        f.dialogs.answerMessage(CancelButton); // keep editing
        f.clickCanned(QStringLiteral("Zed"));
    }
    QCOMPARE(f.dialogs.requests.size(), 1);
    // The entry shown is the speech whose text the editor holds, not its look-alike: Ctrl+O, rename
    // and delete act on the shown entry.
    QCOMPARE(speechList(f.form())->item(speechList(f.form())->itemIndex()), QStringLiteral("note"));
    QCOMPARE(f.form().session().speech(), QStringLiteral("note"));
}

void StoreSafetyTest::deleteOnAReadOnlyStoreSaysWhy_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("forum") << "forum";
    QTest::newRow("speech") << "speech";
    // The value, not the row label, picks the branch in deleteConfirmed, and it must be spelled
    // exactly like this to be answered with OK.
    QTest::newRow("sub-category") << "subcategory";
}

void StoreSafetyTest::deleteOnAReadOnlyStoreSaysWhy() {
    QFETCH(QString, what);
    WindowFixture f;
    speeches(f, true);
    f.clickCanned(QStringLiteral("Bienvenue"));
    const QStringList before = f.forumFiles(QStringLiteral("Aide"));
    // Made after speeches() has written its files. On POSIX systems removing the folder Aide needs
    // write access to the root, and removing a file in it needs write access to Aide, so both are
    // locked to cover the three rows.
    ReadOnlyFolders readOnly({f.root(), f.root() + QStringLiteral("Aide")});
    if (!readOnly.active())
        QSKIP("The folders could not be made read-only here");

    deleteConfirmed(f, what);
    QCOMPARE(f.dialogs.messages.size(), 1);
    const QString shown = f.dialogs.messages.first();
    const QString failure = QStringLiteral("en:ImpossibleSupprimer ");
    // The size check demands text after the key and its blank: a message without the reason would
    // not pass.
    QVERIFY2(shown.startsWith(failure) && shown.size() > failure.size(), qPrintable(shown));
    QCOMPARE(f.forumFiles(QStringLiteral("Aide")), before);
    QVERIFY(f.trashEntries(QStringLiteral("files")).isEmpty());
}

// A rename first saves the open text under the old name. If that save fails the rename must not go
// on, or the new name would stand for a text that lacks the edits.
void StoreSafetyTest::subcategoryRenameShowsWhyTheSaveFailed() {
    WindowFixture f;
    speeches(f, true);
    f.clickCanned(QStringLiteral("Bienvenue"));
    QCOMPARE(subcatBox(f.form())->currentText(), QStringLiteral("Court"));
    f.setEditorText(longText());
    f.dialogs.answerTitle(QStringLiteral("Bref"));
    {
        FileSizeLimit fullDisk(4096);
        if (!fullDisk.active())
            QSKIP("No file size limit on this system");
        QTest::mouseClick(renameSubcatButton(f.form()), Qt::LeftButton);
    }
    QCOMPARE(f.dialogs.messages.size(), 1);
    const QString shown = f.dialogs.messages.first();
    // The message names Bienvenue.Court, the file that could not be written, and not the wanted
    // name Bref.
    QVERIFY2(shown.contains(QStringLiteral(":ImpossibleCreer ")) &&
                 shown.contains(QStringLiteral("Bienvenue.Court")),
             qPrintable(shown));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Court")), QByteArray("Salut"));
    QVERIFY(!f.exists(QStringLiteral("Aide/Bienvenue.Bref")));
}

void StoreSafetyTest::deletesGoToTheTrash_data() {
    QTest::addColumn<QString>("what");
    // A langues.ini without the questions that name the trash and what is deleted.
    QTest::addColumn<bool>("catalogueFromBefore");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("trashed");
    QTest::addColumn<QStringList>("left"); // files of Aide afterwards
    // Lists are compared with their order, so these names stand in the order in which the folder
    // listings return them.
    const QStringList speechFiles{"Bienvenue.Court", "Bienvenue.Long", "Bienvenue.txt"};
    const QStringList subcatLeft{"Accueil.txt", "Bienvenue.Long", "Bienvenue.txt"};
    // The 2 counts speeches, not files: Aide holds four files, but only Accueil and Bienvenue are
    // speeches. The trash receives the folder as one entry.
    QTest::newRow("forum") << "forum" << false << "en:SupprimerForumNomme Aide 2" << QStringList{"Aide"}
                           << QStringList{};
    // Deleting a speech takes its sub-category files along, so three files reach the trash and
    // only Accueil.txt stays.
    QTest::newRow("speech") << "speech" << false << "en:SupprimerCannedNomme Bienvenue" << speechFiles
                            << QStringList{"Accueil.txt"};
    QTest::newRow("sub-category") << "subcategory" << false << "en:SupprimerSousCatNomme Court Bienvenue"
                                  << QStringList{"Bienvenue.Court"} << subcatLeft;
    // With the newer questions missing from the catalogue, the deletion must still ask something
    // and still go to the trash; only the wording differs from the rows above.
    QTest::newRow("forum, old catalogue")
        << "forum" << true << "en:SupprimerForumC" << QStringList{"Aide"} << QStringList{};
    QTest::newRow("speech, old catalogue")
        << "speech" << true << "en:SupprimerCanned" << speechFiles << QStringList{"Accueil.txt"};
    QTest::newRow("sub-category, old catalogue")
        << "subcategory" << true << "Confirmation" << QStringList{"Bienvenue.Court"} << subcatLeft;
}

void StoreSafetyTest::deletesGoToTheTrash() {
    if (testplatform::windows)
        QSKIP("The trash is the Recycle Bin there, which a test cannot redirect");
    QFETCH(QString, what);
    QFETCH(bool, catalogueFromBefore);
    QFETCH(QString, question);
    QFETCH(QStringList, trashed);
    QFETCH(QStringList, left);
    WindowFixture f;
    if (catalogueFromBefore) {
        QString text = QString::fromUtf8(f.readFile(QStringLiteral("langues.ini")));
        // Drops each whole line whose key ends in Corbeille, Nomme or NommeUn:
        // SupprimerForumNomme=... goes, SupprimerForumC=... stays. The two checks below stop the
        // test if such a word is left anywhere. This happens before speeches(), as the form must
        // start with the reduced catalogue.
        text.remove(QRegularExpression(QStringLiteral("[^\n]*(Corbeille|Nomme|NommeUn)=[^\n]*\n")));
        QVERIFY(!text.contains(QStringLiteral("Corbeille")));
        QVERIFY(!text.contains(QStringLiteral("Nomme")));
        f.writeFile(QStringLiteral("langues.ini"), text.toUtf8());
    }
    speeches(f, true);
    f.clickCanned(QStringLiteral("Bienvenue"));
    deleteConfirmed(f, what);
    QCOMPARE(f.dialogs.requests.size(), 1);
    QCOMPARE(f.dialogs.requests.first().text, question);
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.forumFiles(QStringLiteral("Aide")), left);
    QCOMPARE(f.trashEntries(QStringLiteral("files")), trashed);
    QStringList records;
    // A freedesktop trash keeps, for an entry in "files", a record of the same name plus
    // .trashinfo in "info". It holds the original path, without which the entry could not be
    // restored to its place.
    for (const QString& name : trashed)
        records << name + QStringLiteral(".trashinfo");
    QCOMPARE(f.trashEntries(QStringLiteral("info")), records);
}

void StoreSafetyTest::withoutATrashTheDeleteAsksFirst_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("forGood"); // the answer to the question
    QTest::addColumn<QStringList>("left");
    // The "no" rows expect all four files although the first confirmation was accepted: the second
    // question alone decides whether anything is removed for good.
    const QStringList all{"Accueil.txt", "Bienvenue.Court", "Bienvenue.Long", "Bienvenue.txt"};
    QTest::newRow("forum, no") << "forum"
                               << "Aide" << false << all;
    QTest::newRow("forum, yes") << "forum"
                                << "Aide" << true << QStringList{};
    QTest::newRow("speech, no") << "speech"
                                << "Bienvenue" << false << all;
    QTest::newRow("speech, yes") << "speech"
                                 << "Bienvenue" << true << QStringList{"Accueil.txt"};
    QTest::newRow("sub-category, no") << "subcategory"
                                      << "Court" << false << all;
    QTest::newRow("sub-category, yes")
        << "subcategory"
        << "Court" << true << QStringList{"Accueil.txt", "Bienvenue.Long", "Bienvenue.txt"};
}

void StoreSafetyTest::withoutATrashTheDeleteAsksFirst() {
    if (testplatform::windows)
        QSKIP("The trash is the Recycle Bin there, which a test cannot redirect");
    QFETCH(QString, what);
    QFETCH(QString, name);
    QFETCH(bool, forGood);
    QFETCH(QStringList, left);
    WindowFixture f;
    speeches(f, true);
    f.clickCanned(QStringLiteral("Bienvenue"));
    // Unsaved edits in the open sub-category show whether a refused deletion closes or reloads the
    // text.
    f.setEditorText(QStringLiteral("Salut, modifié"));
    // No trash can be made under a file.
    f.writeFile(QStringLiteral("nodata"), "a file");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // XDG_DATA_HOME is where the home trash is looked for. Since "nodata" is a file, no folder
    // "share" can be made below it. The old value is put back before the checks, because a failing
    // check returns at once and would leave the later rows with this one.
    qputenv("XDG_DATA_HOME", QFile::encodeName(f.root() + QStringLiteral("nodata/share")));
    deleteConfirmed(f, what, {forGood ? YesButton : NoButtonId});
    qputenv("XDG_DATA_HOME", dataHome);

    QCOMPARE(f.dialogs.requests.size(), 2);
    const MessageRequest& asked = f.dialogs.requests.last();
    // The blank after the name keeps a longer name with the same beginning from matching, and
    // shows that more text follows it.
    QVERIFY2(asked.text.startsWith(QStringLiteral("en:SupprimerDefinitivement ") + name + QLatin1Char(' ')),
             qPrintable(asked.text));
    QCOMPARE(asked.buttons, YesButton | NoButtonId);
    QVERIFY(f.dialogs.unexpected.isEmpty());
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.forumFiles(QStringLiteral("Aide")), left);
    if (!forGood) {
        // Nothing changed: the text is still open with its edits.
        QCOMPARE(f.form().session().speech(), QStringLiteral("Bienvenue"));
        QCOMPARE(f.editorText(), QStringLiteral("Salut, modifié"));
    }
}

void StoreSafetyTest::saveLeftoversAreNeverShownAndOldOnesLeave() {
    if (testplatform::windows)
        QSKIP("The trash is the Recycle Bin there, which a test cannot redirect");
    WindowFixture f;
    // A save of Bienvenue.txt killed a moment ago, and one of Accueil.txt killed an hour ago.
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt.PZqUvH"), "stale");
    f.writeFile(QStringLiteral("Aide/Accueil.txt.IHLoyA"), "stale");
    // One hour is old enough to be cleared away at start-up, while the file written just now is
    // not. The time is set before speeches() because the clearing is checked right after the
    // start.
    setAge(f.root() + QStringLiteral("Aide/Accueil.txt.IHLoyA"), 3600);
    speeches(f, false);

    QVERIFY(!f.exists(QStringLiteral("Aide/Accueil.txt.IHLoyA")));
    // Even a leftover goes to the trash instead of being erased, as it may hold the only copy of a
    // text.
    QCOMPARE(f.trashEntries(QStringLiteral("files")), QStringList{QStringLiteral("Accueil.txt.IHLoyA")});
    QVERIFY(f.exists(QStringLiteral("Aide/Bienvenue.txt.PZqUvH"))); // a save might still be running

    f.clickCanned(QStringLiteral("Bienvenue"));
    QVERIFY(!subcatBox(f.form())->isEnabled());
    // Bienvenue.txt.PZqUvH begins with "Bienvenue." just as a sub-category file does; taken for
    // one, it would appear in the box and its stale text could be opened.
    QCOMPARE(subcatBox(f.form())->count(), 0);
    QCOMPARE(f.editorText(), QStringLiteral("Bonjour"));
    f.clickCanned(QStringLiteral("Accueil"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.txt")), QByteArray("Bonjour"));
}

// QTEST_MAIN supplies main() and the application object. The .moc include after it is needed
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(StoreSafetyTest)
#include "StoreSafetyTest.moc"
