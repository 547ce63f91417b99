/*
 * Drives the main window as a user would, by clicks, keys and menu actions on the speech list and
 * the editor, and checks the files on disk, the session's open speech and the state of the
 * controls. Most tests begin with the same small forum, open a speech, edit it and then leave it,
 * because leaving is what makes the window save. Answers to dialogs are queued before the action
 * that asks, and the questions and messages are read back from the fixture afterwards.
 */
#include "Controls.h"
#include "WindowFixture.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"
#include "ui/TitleDialog.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Selecting, adding, deleting and renaming canned speeches, and the editor's keys.
class SpeechesTest : public QObject {
    Q_OBJECT

private slots:
    void selectionWritesTheOldTextAndLoadsTheNew();
    void selectionWithASubcategoryShownWritesBothFiles();
    void savesKeepNoBreakSpaces();
    void clickingTheSelectedEntryShowsItsFirstSubcategoryAgain();
    void keyboardMovesSelectLikeAClick();
    void rightClickSelectsAndOpensTheMenu();
    void rightClickBelowTheEntriesOnlyOpensTheMenu();
    void unreadableSpeechLeavesNothingOpen();
    void failedSaveKeepsTheOldSpeechSelected();
    void addSpeech_data();
    void addSpeech();
    void addWithoutForumAsksToChoose();
    void cancelledAddKeepsTheShownSubcategory();
    void deleteRemovesTheTextAndItsSubcategories();
    void renameMovesEveryFileAndKeepsTheEdits();
    void renameUnchangedKeepsTheFiles();
    void renameOntoAnotherSpeechIsRefused();
    void controlOReloadsFromDisk_data();
    void controlOReloadsFromDisk();
    // Qt Test looks for a data function by the test's own name, so this one passes on to the other
    // and both tests run the same rows.
    void controlZBringsBackWhatControlODropped_data() { controlOReloadsFromDisk_data(); }
    void controlZBringsBackWhatControlODropped();
    void controlASelectsTheWholeText();
    void nothingOpenLooksDisabledAndSaysWhatToDo();

private:
    static void forum(WindowFixture& f);
};

// The common start: three speeches, in rows 0 to 2 as Accueil, Bienvenue and Regles, of which only
// Bienvenue has sub-categories. The window is running on return, with a forum chosen and no speech
// open. Files changed after this call are still seen, since a speech is read from disk when it is
// clicked.
void SpeechesTest::forum(WindowFixture& f) {
    f.writeFile(QStringLiteral("Aide/Accueil.txt"), "Accueil");
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "Bonjour");
    f.writeFile(QStringLiteral("Aide/Bienvenue.Court"), "Salut");
    f.writeFile(QStringLiteral("Aide/Bienvenue.Long"), "Bonjour et bienvenue");
    // The CR LF lets tests see both directions: the editor shows a bare line feed, and the file
    // must get CR LF again.
    f.writeFile(QStringLiteral("Aide/Regles.txt"), "Soyez courtois\r\nMerci");
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
}

void SpeechesTest::selectionWritesTheOldTextAndLoadsTheNew() {
    WindowFixture f;
    forum(f);
    f.clickCanned(QStringLiteral("Regles"));
    QCOMPARE(f.editorText(), QStringLiteral("Soyez courtois\nMerci"));
    QCOMPARE(f.form().session().speech(), QStringLiteral("Regles"));
    QVERIFY(editor(f.form())->isEnabled());
    QVERIFY(markupToolbar(f.form())->isEnabled());
    QVERIFY(!subcatBox(f.form())->isEnabled());

    f.setEditorText(QStringLiteral("Soyez courtois\nMerci\nLa modération"));
    f.clickCanned(QStringLiteral("Accueil"));
    // The break added in the editor is written as CR LF like the one already there, and the
    // accented letter as the UTF-8 bytes C3 A9.
    QCOMPARE(f.readFile(QStringLiteral("Aide/Regles.txt")),
             QByteArray("Soyez courtois\r\nMerci\r\nLa mod\xc3\xa9ration"));
    QCOMPARE(f.editorText(), QStringLiteral("Accueil"));
    QCOMPARE(speechList(f.form())->itemIndex(), 0);
}

void SpeechesTest::savesKeepNoBreakSpaces() {
    // French typography puts a no-break space before "!", "?", ":" and inside guillemets.
    WindowFixture f;
    forum(f);
    // Split after \xa0 because the B of "Bonjour" is a hex digit and would be read as part of the
    // escape.
    const QByteArray stored("\xc2\xab\xc2\xa0"
                            "Bonjour\xc2\xa0\xc2\xbb\r\nMerci\xc2\xa0!");
    f.writeFile(QStringLiteral("Aide/Regles.txt"), stored);
    f.writeFile(QStringLiteral("Aide/Bienvenue.Court"), "Salut\xc2\xa0!");
    f.clickCanned(QStringLiteral("Regles"));
    // Each click leaves the speech before it, so Regles and then the Court sub-category of
    // Bienvenue pass a save point.
    f.clickCanned(QStringLiteral("Bienvenue"));
    f.clickCanned(QStringLiteral("Accueil"));
    // QPlainTextEdit::toPlainText turns U+00A0 into an ordinary space, so writing its result would
    // replace the bytes C2 A0 by 20.
    QCOMPARE(f.readFile(QStringLiteral("Aide/Regles.txt")), stored);
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Court")), QByteArray("Salut\xc2\xa0!"));
}

void SpeechesTest::selectionWithASubcategoryShownWritesBothFiles() {
    WindowFixture f;
    forum(f);
    f.clickCanned(QStringLiteral("Bienvenue"));
    // A speech with sub-categories opens on the first of them, Court, and the editor holds that
    // file's "Salut" rather than the "Bonjour" of the text file.
    QCOMPARE(subcatBox(f.form())->currentText(), QStringLiteral("Court"));
    QCOMPARE(f.editorText(), QStringLiteral("Salut"));
    QVERIFY(subcatBox(f.form())->isEnabled());
    QVERIFY(deleteSubcatButton(f.form())->isEnabled());

    f.setEditorText(QStringLiteral("Salut !"));
    f.clickCanned(QStringLiteral("Regles"));
    // The text shown is stored twice, in the sub-category and in the speech's text file; the
    // sub-category that was not shown stays as it was.
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Court")), QByteArray("Salut !"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.txt")), QByteArray("Salut !"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Long")), QByteArray("Bonjour et bienvenue"));
    QVERIFY(!subcatBox(f.form())->isEnabled());
    // Regles has no sub-categories, so the entries of Bienvenue must not linger in the box.
    QCOMPARE(subcatBox(f.form())->count(), 0);
}

void SpeechesTest::clickingTheSelectedEntryShowsItsFirstSubcategoryAgain() {
    WindowFixture f;
    forum(f);
    f.clickCanned(QStringLiteral("Bienvenue"));
    // Moves from Court to Long, so that the click below has a later sub-category to come back
    // from.
    nextSubcatButton(f.form())->click();
    QCOMPARE(f.editorText(), QStringLiteral("Bonjour et bienvenue"));
    f.setEditorText(QStringLiteral("Long, revu"));
    // The entry is already selected, so the row does not change; the click must still save Long
    // and go back to Court.
    f.clickCanned(QStringLiteral("Bienvenue"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Long")), QByteArray("Long, revu"));
    QCOMPARE(subcatBox(f.form())->currentText(), QStringLiteral("Court"));
    QCOMPARE(f.editorText(), QStringLiteral("Salut"));
}

void SpeechesTest::keyboardMovesSelectLikeAClick() {
    WindowFixture f;
    forum(f);
    f.clickCanned(QStringLiteral("Accueil"));
    f.setEditorText(QStringLiteral("Accueil revu"));
    // Moving with the keyboard is a save point too: the edited Accueil is written before Bienvenue
    // opens.
    QTest::keyClick(speechList(f.form()), Qt::Key_Down);
    QCOMPARE(f.form().session().speech(), QStringLiteral("Bienvenue"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Accueil.txt")), QByteArray("Accueil revu"));
    // Type-ahead in the list: "r" finds Regles, whatever the case of the letter.
    QTest::keyClicks(speechList(f.form()), QStringLiteral("r"));
    QCOMPARE(f.form().session().speech(), QStringLiteral("Regles"));
    QCOMPARE(f.editorText(), QStringLiteral("Soyez courtois\nMerci"));
}

void SpeechesTest::rightClickSelectsAndOpensTheMenu() {
    WindowFixture f;
    forum(f);
    SpeechList* list = speechList(f.form());
    // The middle of the second row. With rows 20 pixels high, y is 20 + 10 = 30, inside the span
    // 20 to 39.
    const QPoint second(10, list->itemHeight() + list->itemHeight() / 2);
    // Sent to the viewport, since that is the widget that receives the mouse in a scrolling view.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, second);
    QCOMPARE(f.form().session().speech(), QStringLiteral("Bienvenue"));
    QVERIFY(speechMenu(f.form())->isVisible());
    speechMenu(f.form())->hide();
}

void SpeechesTest::rightClickBelowTheEntriesOnlyOpensTheMenu() {
    WindowFixture f;
    forum(f);
    f.clickCanned(QStringLiteral("Accueil"));
    SpeechList* list = speechList(f.form());
    // Three rows end at three times the row height, so this point lies 4 pixels below the last
    // one: y = 64 for rows of 20 pixels.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(10, list->itemHeight() * 3 + 4));
    QCOMPARE(f.form().session().speech(), QStringLiteral("Accueil"));
    QCOMPARE(list->itemIndex(), 0);
    QVERIFY(speechMenu(f.form())->isVisible());
    speechMenu(f.form())->hide();
}

void SpeechesTest::unreadableSpeechLeavesNothingOpen() {
    WindowFixture f;
    forum(f);
    f.clickCanned(QStringLiteral("Accueil"));
    f.setEditorText(QStringLiteral("Accueil revu"));
    // Removed only after the window has listed it, so the entry can still be clicked but its text
    // cannot be read.
    QVERIFY(QFile::remove(f.root() + QStringLiteral("Aide/Regles.txt")));
    f.clickCanned(QStringLiteral("Regles"));

    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.messages.first().contains(QStringLiteral(":ImpossibleOuvrir ")));
    // The old speech is saved before the new one is read, so the failed read costs no edits.
    QCOMPARE(f.readFile(QStringLiteral("Aide/Accueil.txt")), QByteArray("Accueil revu"));
    // No later save may write Accueil's text into Regles.txt.
    QVERIFY(f.form().session().speech().isEmpty());
    QVERIFY(!editor(f.form())->isEnabled());
    f.clickCanned(QStringLiteral("Bienvenue"));
    QVERIFY(!f.exists(QStringLiteral("Aide/Regles.txt")));
}

void SpeechesTest::failedSaveKeepsTheOldSpeechSelected() {
    WindowFixture f;
    forum(f);
    f.clickCanned(QStringLiteral("Accueil"));
    f.setEditorText(QStringLiteral("Accueil revu"));
    // A folder in the file's place: the text file cannot be written.
    QVERIFY(QFile::remove(f.root() + QStringLiteral("Aide/Accueil.txt")));
    // A folder of that name makes both writing and reading the text fail, whatever rights the user
    // running the test has.
    QVERIFY(QDir().mkdir(f.root() + QStringLiteral("Aide/Accueil.txt")));
    f.dialogs.answerMessage(CancelButton); // keep editing
    f.clickCanned(QStringLiteral("Regles"));

    // Told once, with the ways on.
    QVERIFY(f.dialogs.messages.isEmpty());
    // The failure comes as one question, and no plain message is shown beside it.
    QCOMPARE(f.dialogs.requests.size(), 1);
    QVERIFY(f.dialogs.requests.first().text.contains(QStringLiteral(":EnregistrementBloque Accueil ")));
    QCOMPARE(f.form().session().speech(), QStringLiteral("Accueil"));
    QCOMPARE(f.editorText(), QStringLiteral("Accueil revu"));
    // The list shows the speech that the editor holds, so that Ctrl+O, "+" and the menu act on it.
    QCOMPARE(speechList(f.form())->itemIndex(),
             speechList(f.form())->indexOfIgnoreCase(QStringLiteral("Accueil")));
    // Reading fails as well, so Ctrl+O has nothing to put in the editor and must leave the edits
    // there.
    QTest::keyClick(editor(f.form()), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(f.editorText(), QStringLiteral("Accueil revu"));

    // With the folder gone, the same click goes through. The edits must still count as unsaved, or
    // Accueil.txt would not be written again.
    QVERIFY(QDir().rmdir(f.root() + QStringLiteral("Aide/Accueil.txt")));
    f.clickCanned(QStringLiteral("Regles"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Accueil.txt")), QByteArray("Accueil revu"));
    // Regles has its own text, not the one that was waiting to be saved.
    QCOMPARE(f.readFile(QStringLiteral("Aide/Regles.txt")), QByteArray("Soyez courtois\r\nMerci"));
}

void SpeechesTest::addSpeech_data() {
    QTest::addColumn<bool>("validate");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("current"); // what is open afterwards

    QTest::newRow("new") << true << "Au revoir" << QStringList{} << "Au revoir";
    // Names are compared without regard to case, so "regles" clashes with the Regles already
    // listed.
    QTest::newRow("same name, other case")
        << true << "regles" << QStringList{"en:NomPrisNomme regles"} << "Accueil";
    // Windows allows no colon in a file name and reserves "con" for a device. Both rows expect the
    // refusal on every platform, so a forum folder can be moved between systems.
    QTest::newRow("colon") << true << "Note: lire" << QStringList{"en:CaractèresInterdits"} << "Accueil";
    QTest::newRow("reserved device name")
        << true << "con" << QStringList{"en:CaractèresInterdits"} << "Accueil";
    QTest::newRow("cancelled") << false << "" << QStringList{} << "Accueil";
}

void SpeechesTest::addSpeech() {
    QFETCH(bool, validate);
    QFETCH(QString, name);
    QFETCH(QStringList, messages);
    QFETCH(QString, current);

    WindowFixture f;
    forum(f);
    f.clickCanned(QStringLiteral("Accueil"));
    // Leaves an unsaved edit, so that a refused or cancelled add can be seen to keep it and a
    // successful one to write it.
    f.setEditorText(QStringLiteral("Accueil revu"));
    const QStringList filesBefore = f.forumFiles(QStringLiteral("Aide"));
    if (validate)
        f.dialogs.answerTitle(name);
    else
        f.dialogs.cancelTitle();
    addSpeechAction(f.form())->trigger();

    QCOMPARE(f.dialogs.titleQuestions.first().caption, QStringLiteral("en:NouveauCannedC"));
    QCOMPARE(f.dialogs.messages, messages);
    QCOMPARE(f.form().session().speech(), current);
    // The rows that add nothing expect Accueil to stay open. For them the folder, the editor and
    // the list must be as before, and the checks below do not apply.
    if (current == QLatin1String("Accueil")) {
        QCOMPARE(f.forumFiles(QStringLiteral("Aide")), filesBefore);
        QCOMPARE(f.editorText(), QStringLiteral("Accueil revu"));
        QCOMPARE(speechList(f.form())->count(), 3);
        return;
    }
    // A successful add leaves Accueil, so it is a save point for the edit made there.
    QCOMPARE(f.readFile(QStringLiteral("Aide/Accueil.txt")), QByteArray("Accueil revu"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/") + name + QStringLiteral(".txt")), QByteArray());
    // Asked separately from the content: the new file has to exist, not merely read as empty.
    QVERIFY(f.exists(QStringLiteral("Aide/") + name + QStringLiteral(".txt")));
    QCOMPARE(speechList(f.form())->items(), (QStringList{"Accueil", "Au revoir", "Bienvenue", "Regles"}));
    // The new name is sorted in, not appended: "Au revoir" follows "Accueil" and so takes row 1.
    QCOMPARE(speechList(f.form())->itemIndex(), 1);
    QVERIFY(f.editorText().isEmpty());
    QVERIFY(editor(f.form())->isEnabled());
    // The new text can be typed at once, without a click in the editor.
    QVERIFY(editor(f.form())->hasFocus());
}

void SpeechesTest::addWithoutForumAsksToChoose() {
    WindowFixture f;
    f.writeConfig({QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    // A forum another program makes is listed, not picked.
    f.makeForum(QStringLiteral("Aide"));
    // The window notices the new folder in its own time, so both the entry and the message that
    // comes with it are waited for.
    QTRY_COMPARE(forumBox(f.form())->count(), 1);
    QTRY_VERIFY(!f.dialogs.messages.isEmpty());
    // That message is dropped, to leave only what the add itself says.
    f.dialogs.messages.clear();
    addSpeechAction(f.form())->trigger();
    QCOMPARE(f.dialogs.messages, QStringList{QStringLiteral("en:ChoisirForum")});
    // The missing forum is noticed before a title is asked for, so the user does not type a name
    // in vain.
    QVERIFY(f.dialogs.titleQuestions.isEmpty());
    QVERIFY(f.forumFiles(QStringLiteral("Aide")).isEmpty());
}

void SpeechesTest::cancelledAddKeepsTheShownSubcategory() {
    WindowFixture f;
    forum(f);
    f.clickCanned(QStringLiteral("Bienvenue"));
    f.dialogs.cancelTitle();
    // Asking for a title must not change what is shown, since the user may still cancel.
    addSpeechAction(f.form())->trigger();
    QVERIFY(subcatBox(f.form())->isEnabled());
    QCOMPARE(subcatBox(f.form())->currentText(), QStringLiteral("Court"));

    // Edits made now belong to the shown sub-category, not to the text file that it hides.
    f.setEditorText(QStringLiteral("Salut, revu"));
    f.clickCanned(QStringLiteral("Regles"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Court")), QByteArray("Salut, revu"));
    f.clickCanned(QStringLiteral("Bienvenue"));
    QCOMPARE(f.editorText(), QStringLiteral("Salut, revu"));
}

void SpeechesTest::nothingOpenLooksDisabledAndSaysWhatToDo() {
    WindowFixture f;
    // Made before the window starts, so that the forum can be picked later without waiting for it
    // to be noticed.
    f.makeForum(QStringLiteral("Jeux"));
    forum(f);
    QPlainTextEdit* text = editor(f.form());
    // The signs have to agree: editor, toolbar and a button in it disabled, and the hint in place.
    // Checking them together catches a path that updates only some of them.
    const auto nothingOpen = [&] {
        return !text->isEnabled() && !markupToolbar(f.form())->isEnabled() &&
               !boldButton(f.form())->isEnabled() &&
               text->placeholderText() == QStringLiteral("en:AideAucunTexte");
    };
    QVERIFY(nothingOpen());
    f.clickCanned(QStringLiteral("Accueil"));
    QVERIFY(text->isEnabled() && markupToolbar(f.form())->isEnabled());
    QVERIFY(text->placeholderText().isEmpty());
    // An open text that is empty shows no hint either.
    f.setEditorText(QString());
    // Qt draws the placeholder whenever the document is empty, so the hint has to be removed while
    // a text is open, not just covered by its words.
    QVERIFY(text->placeholderText().isEmpty());
    // A forum picked opens no text.
    f.pickForum(QStringLiteral("Jeux"));
    QVERIFY(nothingOpen());
    f.pickForum(QStringLiteral("Aide"));
    // Coming back to a forum does not reopen the speech that was open there before.
    QVERIFY(nothingOpen());
    // A deleted speech leaves nothing open.
    f.clickCanned(QStringLiteral("Regles"));
    f.dialogs.answerMessage(YesButton);
    deleteSpeechAction(f.form())->trigger();
    QVERIFY(nothingOpen());
    // The hint follows the language.
    QVERIFY(chooseInBox(languageBox(f.form()), QStringLiteral("Fran\u00e7ais")));
    // The fixture's texts carry the language code before the key, so the prefix alone shows that
    // the hint was set again.
    QCOMPARE(text->placeholderText(), QStringLiteral("fr:AideAucunTexte"));
}

void SpeechesTest::deleteRemovesTheTextAndItsSubcategories() {
    WindowFixture f;
    forum(f);
    f.clickCanned(QStringLiteral("Bienvenue"));
    f.dialogs.answerMessage(YesButton);
    deleteSpeechAction(f.form())->trigger();

    QCOMPARE(f.dialogs.requests.first().text, QStringLiteral("en:SupprimerCannedNomme Bienvenue"));
    QCOMPARE(f.dialogs.requests.first().title, QStringLiteral("en:TitreConfirmation"));
    // The two sub-category files go along with the text file, and the other speeches keep theirs.
    QCOMPARE(f.forumFiles(QStringLiteral("Aide")), (QStringList{"Accueil.txt", "Regles.txt"}));
    QCOMPARE(speechList(f.form())->items(), (QStringList{"Accueil", "Regles"}));
    QCOMPARE(speechList(f.form())->itemIndex(), -1);
    QVERIFY(f.editorText().isEmpty());
    QVERIFY(!editor(f.form())->isEnabled());
    QVERIFY(!subcatBox(f.form())->isEnabled());
    // With no speech in the session, a later save point has no name under which to bring the
    // deleted file back.
    QVERIFY(f.form().session().speech().isEmpty());

    // Nothing selected now, in a chosen forum: the menu asks to choose a text.
    deleteSpeechAction(f.form())->trigger();
    renameSpeechAction(f.form())->trigger();
    QCOMPARE(f.dialogs.messages, (QStringList{"en:ChoisirTexte", "en:ChoisirTexte"}));
    // Still the one question from the deletion above: without a selection, neither action gets as
    // far as asking for a confirmation or a title.
    QCOMPARE(f.dialogs.requests.size(), 1);
    QVERIFY(f.dialogs.titleQuestions.isEmpty());
}

void SpeechesTest::renameMovesEveryFileAndKeepsTheEdits() {
    WindowFixture f;
    forum(f);
    f.clickCanned(QStringLiteral("Bienvenue"));
    // Not saved yet when the rename starts, so the rename has to carry the edit over to the new
    // name.
    f.setEditorText(QStringLiteral("Salut, revu"));
    f.dialogs.answerTitle(QStringLiteral("Accueil nouveau"));
    renameSpeechAction(f.form())->trigger();

    QCOMPARE(f.dialogs.titleQuestions.first().caption, QStringLiteral("en:RenommerCannedC"));
    QCOMPARE(f.dialogs.titleQuestions.first().startText, QStringLiteral("Bienvenue"));
    // All three files of the speech take the new name. The listing puts "Accueil nouveau.txt"
    // before "Accueil.txt" because a space sorts before a dot.
    QCOMPARE(f.forumFiles(QStringLiteral("Aide")),
             (QStringList{"Accueil nouveau.Court", "Accueil nouveau.Long", "Accueil nouveau.txt",
                          "Accueil.txt", "Regles.txt"}));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Accueil nouveau.Court")), QByteArray("Salut, revu"));
    QCOMPARE(speechList(f.form())->items(), (QStringList{"Accueil", "Accueil nouveau", "Regles"}));
    QCOMPARE(speechList(f.form())->itemIndex(), 1);
    QCOMPARE(f.form().session().speech(), QStringLiteral("Accueil nouveau"));
    QCOMPARE(subcatBox(f.form())->currentText(), QStringLiteral("Court"));
    QCOMPARE(f.editorText(), QStringLiteral("Salut, revu"));

    // A second edit shows that later saves go to the new name, in the sub-category and the text
    // file alike.
    f.setEditorText(QStringLiteral("encore"));
    f.clickCanned(QStringLiteral("Regles"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Accueil nouveau.Court")), QByteArray("encore"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Accueil nouveau.txt")), QByteArray("encore"));
}

void SpeechesTest::renameUnchangedKeepsTheFiles() {
    WindowFixture f;
    forum(f);
    f.clickCanned(QStringLiteral("Regles"));
    const QStringList before = f.forumFiles(QStringLiteral("Aide"));
    // The name is already in the list, but it belongs to the speech being renamed, so it must not
    // be reported as taken.
    f.dialogs.answerTitle(QStringLiteral("Regles"));
    renameSpeechAction(f.form())->trigger();
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.forumFiles(QStringLiteral("Aide")), before);
    QCOMPARE(speechList(f.form())->items(), (QStringList{"Accueil", "Bienvenue", "Regles"}));
    QCOMPARE(f.form().session().speech(), QStringLiteral("Regles"));
}

void SpeechesTest::renameOntoAnotherSpeechIsRefused() {
    WindowFixture f;
    forum(f);
    f.clickCanned(QStringLiteral("Bienvenue"));
    // Differs from Accueil only in case. On a file system that tells cases apart the rename could
    // succeed, so the refusal has to come from the comparison of names.
    f.dialogs.answerTitle(QStringLiteral("accueil"));
    renameSpeechAction(f.form())->trigger();
    QCOMPARE(f.dialogs.messages, QStringList{QStringLiteral("en:NomPrisNomme accueil")});
    QCOMPARE(
        f.forumFiles(QStringLiteral("Aide")),
        (QStringList{"Accueil.txt", "Bienvenue.Court", "Bienvenue.Long", "Bienvenue.txt", "Regles.txt"}));
    // The speech that holds the name keeps its text.
    QCOMPARE(f.readFile(QStringLiteral("Aide/Accueil.txt")), QByteArray("Accueil"));
}

void SpeechesTest::controlOReloadsFromDisk_data() {
    QTest::addColumn<QString>("speech");
    QTest::addColumn<QString>("stored");
    // Used only by the Ctrl+Z test: the file that the restored edits must reach.
    QTest::addColumn<QString>("file");
    // The stored text is given as the editor shows it, with a line feed where the file has CR LF.
    QTest::newRow("text file") << "Regles"
                               << "Soyez courtois\nMerci"
                               << "Aide/Regles.txt";
    // For Bienvenue the reload must read the sub-category on show, "Salut", and not the text
    // file's "Bonjour".
    QTest::newRow("shown sub-category") << "Bienvenue"
                                        << "Salut"
                                        << "Aide/Bienvenue.Court";
}

void SpeechesTest::controlOReloadsFromDisk() {
    QFETCH(QString, speech);
    QFETCH(QString, stored);
    WindowFixture f;
    forum(f);
    f.clickCanned(speech);
    f.setEditorText(QStringLiteral("des modifications à jeter"));
    QTest::keyClick(editor(f.form()), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(f.editorText(), stored);
    // Leaving the speech is a save point; after the reload, the dropped words must not reach a
    // file through it.
    f.clickCanned(QStringLiteral("Accueil"));
    QVERIFY(!f.readFile(QStringLiteral("Aide/Regles.txt")).contains("jeter"));
    QVERIFY(!f.readFile(QStringLiteral("Aide/Bienvenue.txt")).contains("jeter"));
}

void SpeechesTest::controlZBringsBackWhatControlODropped() {
    QFETCH(QString, speech);
    QFETCH(QString, stored);
    QFETCH(QString, file);
    WindowFixture f;
    forum(f);
    f.clickCanned(speech);
    QPlainTextEdit* typed = editor(f.form());
    Notice* notice = controls::notice(f.form());
    // Without edits there is nothing to bring back, and nothing to say.
    QTest::keyClick(typed, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(!notice->isVisible());
    // Puts the caret at the end, so that the expected result is simply the stored text followed by
    // the typed words.
    typed->moveCursor(QTextCursor::End);
    QTest::keyClicks(typed, QStringLiteral(" et plus"));
    QTest::keyClick(typed, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(f.editorText(), stored);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), WindowFixture::text(QStringLiteral("RechargeAnnulable")));
    // One undo is enough: it takes back the reload as a single step and returns the whole typed
    // phrase, not its last letter.
    QTest::keyClick(typed, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.editorText(), stored + QStringLiteral(" et plus"));
    // The edits brought back are unsaved again: the next save point writes them.
    f.clickCanned(QStringLiteral("Accueil"));
    // The row names the file: Regles.txt for a plain speech, Bienvenue.Court for one shown by
    // sub-category.
    QVERIFY(f.readFile(file).contains("et plus"));
}

void SpeechesTest::controlASelectsTheWholeText() {
    WindowFixture f;
    forum(f);
    f.clickCanned(QStringLiteral("Regles"));
    // Shift is held too, so the shortcut has to work with more than Ctrl alone.
    QTest::keyClick(editor(f.form()), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    // QTextCursor::selectedText separates paragraphs with U+2029, where the editor's plain text
    // has a line feed.
    QCOMPARE(editor(f.form())->textCursor().selectedText(), QStringLiteral("Soyez courtois\u2029Merci"));
}

QTEST_MAIN(SpeechesTest)
#include "SpeechesTest.moc"
