/*
 * Works the sub-category buttons and box for one speech, Bienvenue, and checks that box, editor
 * and files agree after each action. Every test begins with speech(), which writes the store,
 * starts the form and selects Bienvenue; answers to dialogs are queued before the click that
 * raises them. The editor holds the text of the shown sub-category, or that of Bienvenue.txt when
 * there is none, and switching, adding or renaming saves it first. Most checks therefore edit the
 * text before acting and then look for the edit in the right file.
 */
#include "Controls.h"
#include "WindowFixture.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"
#include "ui/TitleDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The sub-category controls: the first "+", further ones, ">>", "ab|", "-" and switching in the list.
class SubcatBoxTest : public QObject {
    Q_OBJECT

private slots:
    void firstPlusTurnsTheTextIntoTheFirstSubcategory();
    void firstPlusCancelledChangesNothing();
    void secondPlusAddsAnEmptyOneAndKeepsTheFirstShown();
    void plusRefusesTakenNames_data();
    void plusRefusesTakenNames();
    void nextWrapsAroundAndSaves();
    void pickingAnEntrySavesTheShownOneFirst();
    void renameKeepsTheEdits();
    void renameUnchangedShowsNameTaken();
    void minusOnTheLastSubcategoryDisablesTheControls();
    void minusCancelledKeepsTheFile();
    void disabledControlsDoNothing();

private:
    static void speech(WindowFixture& f, bool withSubcats);
    static QStringList entries(const DropDownCombo* box);
};

// With sub-categories the form ends up showing Court, the first entry, with "Salut" in the editor.
// Without them the editor holds "Bonjour" from Bienvenue.txt and the box is disabled.
void SubcatBoxTest::speech(WindowFixture& f, bool withSubcats) {
    f.writeFile(QStringLiteral("Aide/Accueil.txt"), "Accueil");
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "Bonjour");
    if (withSubcats) {
        f.writeFile(QStringLiteral("Aide/Bienvenue.Court"), "Salut");
        f.writeFile(QStringLiteral("Aide/Bienvenue.Long"), "Bonjour et bienvenue");
    }
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    f.clickCanned(QStringLiteral("Bienvenue"));
}

// Keeps the order of the box, so comparing the result with a list checks the sorting as well as
// the names.
QStringList SubcatBoxTest::entries(const DropDownCombo* box) {
    QStringList names;
    for (int k = 0; k < box->count(); ++k)
        names << box->itemText(k);
    return names;
}

// The first sub-category takes the name of its speech, hence Bienvenue.Bienvenue. It must receive
// the edited text from the editor, not the "Bonjour" still on disk.
void SubcatBoxTest::firstPlusTurnsTheTextIntoTheFirstSubcategory() {
    WindowFixture f;
    speech(f, false);
    f.setEditorText(QStringLiteral("Bonjour à toi"));
    f.dialogs.answerMessage(OkButton);
    QTest::mouseClick(addSubcatButton(f.form()), Qt::LeftButton);

    // It asks no name, but says what it does first, naming the speech.
    QVERIFY(f.dialogs.titleQuestions.isEmpty());
    QCOMPARE(f.dialogs.requests.size(), 1);
    QCOMPARE(f.dialogs.requests.first().text, QStringLiteral("en:SousCatPremiere Bienvenue"));
    QCOMPARE(f.dialogs.requests.first().buttons, OkButton | CancelButton);
    // The expected bytes are UTF-8: the text has 13 characters but 14 bytes, as "à" takes two.
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Bienvenue")), QString("Bonjour à toi").toUtf8());
    QCOMPARE(entries(subcatBox(f.form())), QStringList{QStringLiteral("Bienvenue")});
    QCOMPARE(subcatBox(f.form())->currentText(), QStringLiteral("Bienvenue"));
    QVERIFY(subcatBox(f.form())->isEnabled());
    QVERIFY(nextSubcatButton(f.form())->isEnabled());
    QCOMPARE(f.editorText(), QStringLiteral("Bonjour à toi"));
    // The box has the focus, its list stays closed: the next click goes where the user aims.
    QTRY_VERIFY(subcatBox(f.form())->hasFocus());
    QVERIFY(!subcatBox(f.form())->isDroppedDown());
    // An open list would take this first click just to close itself. The text on the clipboard
    // proves that the click reached the button.
    QTest::mouseClick(copyButton(f.form()), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Bonjour à toi"));
}

// Cancelling must leave both sides alone: no new file, and the unsaved edit still in the editor.
void SubcatBoxTest::firstPlusCancelledChangesNothing() {
    WindowFixture f;
    speech(f, false);
    f.setEditorText(QStringLiteral("Bonjour à toi"));
    const QStringList before = f.forumFiles(QStringLiteral("Aide"));
    f.dialogs.answerMessage(CancelButton);
    QTest::mouseClick(addSubcatButton(f.form()), Qt::LeftButton);
    QCOMPARE(f.dialogs.requests.size(), 1);
    QCOMPARE(f.forumFiles(QStringLiteral("Aide")), before);
    QVERIFY(!subcatBox(f.form())->isEnabled());
    QCOMPARE(f.editorText(), QStringLiteral("Bonjour à toi"));
}

// Unlike the first "+", this one asks for a name and does not move the open text. The edit is
// saved to Court, and Variante appears as an extra entry while Court stays shown.
void SubcatBoxTest::secondPlusAddsAnEmptyOneAndKeepsTheFirstShown() {
    WindowFixture f;
    speech(f, true);
    f.setEditorText(QStringLiteral("Salut, revu"));
    f.dialogs.answerTitle(QStringLiteral("Variante"));
    QTest::mouseClick(addSubcatButton(f.form()), Qt::LeftButton);
    // Closes the list if the operation left it dropped down, so that an open popup does not
    // outlive the action being tested.
    subcatBox(f.form())->hidePopup();

    QCOMPARE(f.dialogs.titleQuestions.first().caption, QStringLiteral("en:NouvelleSousCatC"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Court")), QByteArray("Salut, revu"));
    QVERIFY(f.exists(QStringLiteral("Aide/Bienvenue.Variante")));
    // The new file exists at once and is empty: it is no copy of the text that was open.
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Variante")), QByteArray());
    QCOMPARE(entries(subcatBox(f.form())), (QStringList{"Court", "Long", "Variante"}));
    QCOMPARE(subcatBox(f.form())->currentText(), QStringLiteral("Court"));
    QCOMPARE(f.editorText(), QStringLiteral("Salut, revu"));
}

// A name is compared without regard to case, and with the speeches of the forum as well as the
// sub-categories. The message repeats the name as typed: "long" is refused because of Long, yet
// the message says "long". A forbidden character has a message of its own, without the name.
void SubcatBoxTest::plusRefusesTakenNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("a speech's name") << "Accueil" << QStringList{"en:NomPrisNomme Accueil"};
    QTest::newRow("a speech's name, other case") << "accueil" << QStringList{"en:NomPrisNomme accueil"};
    QTest::newRow("a sub-category, other case") << "long" << QStringList{"en:NomPrisNomme long"};
    QTest::newRow("forbidden character") << "a|b" << QStringList{"en:CaractèresInterdits"};
}

void SubcatBoxTest::plusRefusesTakenNames() {
    QFETCH(QString, name);
    QFETCH(QStringList, messages);
    WindowFixture f;
    speech(f, true);
    const QStringList before = f.forumFiles(QStringLiteral("Aide"));
    f.dialogs.answerTitle(name);
    QTest::mouseClick(addSubcatButton(f.form()), Qt::LeftButton);
    subcatBox(f.form())->hidePopup();
    QCOMPARE(f.dialogs.messages, messages);
    // A refused name must not leave even an empty file behind.
    QCOMPARE(f.forumFiles(QStringLiteral("Aide")), before);
    QCOMPARE(entries(subcatBox(f.form())), (QStringList{"Court", "Long"}));
}

// With two entries the path is Court, Long, Court, so the second click is the one that wraps.
// Coming back also shows that the saved edit is read again, not the original "Salut".
void SubcatBoxTest::nextWrapsAroundAndSaves() {
    WindowFixture f;
    speech(f, true);
    f.setEditorText(QStringLiteral("Salut, revu"));
    QTest::mouseClick(nextSubcatButton(f.form()), Qt::LeftButton);
    QCOMPARE(subcatBox(f.form())->currentText(), QStringLiteral("Long"));
    QCOMPARE(f.editorText(), QStringLiteral("Bonjour et bienvenue"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Court")), QByteArray("Salut, revu"));
    QTest::mouseClick(nextSubcatButton(f.form()), Qt::LeftButton);
    QCOMPARE(subcatBox(f.form())->currentText(), QStringLiteral("Court"));
    QCOMPARE(f.editorText(), QStringLiteral("Salut, revu"));
}

void SubcatBoxTest::pickingAnEntrySavesTheShownOneFirst() {
    WindowFixture f;
    speech(f, true);
    f.setEditorText(QStringLiteral("Salut, revu"));
    // A change with the keyboard while the list is closed: no drop-down saved the text before.
    subcatBox(f.form())->setFocus();
    // The key changes the entry without opening the list, so the save has to come from the change
    // of entry itself, before the text of Long replaces the edit.
    QTest::keyClick(subcatBox(f.form()), Qt::Key_Down);
    QCOMPARE(subcatBox(f.form())->currentText(), QStringLiteral("Long"));
    QCOMPARE(f.editorText(), QStringLiteral("Bonjour et bienvenue"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Court")), QByteArray("Salut, revu"));

    // Dropping the list down saves the shown one.
    f.setEditorText(QStringLiteral("Long, revu"));
    subcatBox(f.form())->showPopup();
    // The entry has not changed here: opening the list is enough to write the edit to
    // Bienvenue.Long.
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Long")), QByteArray("Long, revu"));
    subcatBox(f.form())->hidePopup();
}

// The edit must end up under the new name. Were the file renamed without saving first,
// Bienvenue.Bref would hold the old "Salut".
void SubcatBoxTest::renameKeepsTheEdits() {
    WindowFixture f;
    speech(f, true);
    f.setEditorText(QStringLiteral("Salut, revu"));
    f.dialogs.answerTitle(QStringLiteral("Bref"));
    QTest::mouseClick(renameSubcatButton(f.form()), Qt::LeftButton);
    subcatBox(f.form())->hidePopup();

    QCOMPARE(f.dialogs.titleQuestions.first().caption, QStringLiteral("en:RenommerSousCatC"));
    // The dialog starts with the current name, so accepting it unchanged is an ordinary case,
    // tested in the next method.
    QCOMPARE(f.dialogs.titleQuestions.first().startText, QStringLiteral("Court"));
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(!f.exists(QStringLiteral("Aide/Bienvenue.Court")));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Bref")), QByteArray("Salut, revu"));
    QCOMPARE(entries(subcatBox(f.form())), (QStringList{"Bref", "Long"}));
    QCOMPARE(f.editorText(), QStringLiteral("Salut, revu"));
}

// The present name counts as taken by the sub-category itself: the user gets the message, and file
// and box stay as they were.
void SubcatBoxTest::renameUnchangedShowsNameTaken() {
    WindowFixture f;
    speech(f, true);
    f.dialogs.answerTitle(QStringLiteral("Court"));
    QTest::mouseClick(renameSubcatButton(f.form()), Qt::LeftButton);
    subcatBox(f.form())->hidePopup();
    QCOMPARE(f.dialogs.messages, QStringList{QStringLiteral("en:NomPrisNomme Court")});
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Court")), QByteArray("Salut"));
    QCOMPARE(entries(subcatBox(f.form())), (QStringList{"Court", "Long"}));
}

void SubcatBoxTest::minusOnTheLastSubcategoryDisablesTheControls() {
    WindowFixture f;
    speech(f, true);
    f.dialogs.answerMessage(OkButton);
    QTest::mouseClick(deleteSubcatButton(f.form()), Qt::LeftButton);
    QCOMPARE(f.dialogs.requests.first().text, QStringLiteral("en:SupprimerSousCatNomme Court Bienvenue"));
    QCOMPARE(f.dialogs.requests.first().kind, MessageKind::Warning);
    QCOMPARE(f.dialogs.requests.first().buttons, OkButton | CancelButton);
    // After Court is deleted the next entry, Long, is shown and its text loaded, so the editor
    // does not keep the text of a file that is gone.
    QCOMPARE(entries(subcatBox(f.form())), QStringList{QStringLiteral("Long")});
    QCOMPARE(f.editorText(), QStringLiteral("Bonjour et bienvenue"));

    // Edits made just before the last sub-category is deleted must survive. The text stays in the
    // editor and from then on belongs to the speech, so it replaces "Bonjour" in Bienvenue.txt at
    // the next save.
    f.setEditorText(QStringLiteral("dernier texte"));
    f.dialogs.answerMessage(OkButton);
    QTest::mouseClick(deleteSubcatButton(f.form()), Qt::LeftButton);
    QCOMPARE(f.forumFiles(QStringLiteral("Aide")), (QStringList{"Accueil.txt", "Bienvenue.txt"}));
    QVERIFY(!subcatBox(f.form())->isEnabled());
    QVERIFY(!deleteSubcatButton(f.form())->isEnabled());
    QVERIFY(!renameSubcatButton(f.form())->isEnabled());
    QVERIFY(!nextSubcatButton(f.form())->isEnabled());
    // "+" stays enabled because it is the way back to a first sub-category; the others have
    // nothing left to act on.
    QVERIFY(addSubcatButton(f.form())->isEnabled());
    QCOMPARE(f.editorText(), QStringLiteral("dernier texte"));
    // The next selection change writes it to the speech's text file.
    f.clickCanned(QStringLiteral("Accueil"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.txt")), QByteArray("dernier texte"));
}

void SubcatBoxTest::minusCancelledKeepsTheFile() {
    WindowFixture f;
    speech(f, true);
    f.dialogs.answerMessage(CancelButton);
    QTest::mouseClick(deleteSubcatButton(f.form()), Qt::LeftButton);
    QVERIFY(f.exists(QStringLiteral("Aide/Bienvenue.Court")));
    QCOMPARE(entries(subcatBox(f.form())), (QStringList{"Court", "Long"}));
}

// QAbstractButton::click() does nothing on a disabled button. No answers are queued, and neither a
// question nor a changed file list may result. "+" is left out, being enabled in this state.
void SubcatBoxTest::disabledControlsDoNothing() {
    WindowFixture f;
    speech(f, false);
    const QStringList before = f.forumFiles(QStringLiteral("Aide"));
    nextSubcatButton(f.form())->click();
    renameSubcatButton(f.form())->click();
    deleteSubcatButton(f.form())->click();
    QVERIFY(f.dialogs.titleQuestions.isEmpty());
    QVERIFY(f.dialogs.requests.isEmpty());
    QCOMPARE(f.forumFiles(QStringLiteral("Aide")), before);
}

QTEST_MAIN(SubcatBoxTest)
#include "SubcatBoxTest.moc"
