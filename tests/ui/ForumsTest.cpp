/*
 * Drives the real window through its forum box and its add, rename and delete buttons, then
 * compares four places that must agree: the widgets, the session, the stored "Langue" setting and
 * the folders on disk. Most tests start from twoForums, which opens the window on Aide. Answers to
 * dialogs are queued in f.dialogs before the click that asks for them, and the questions and
 * messages recorded there are checked afterwards. Several tests leave an edit unsaved on purpose,
 * to see what the forum change does with it.
 */
#include "Controls.h"
#include "WindowFixture.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"
#include "ui/TitleDialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Picking, adding, renaming and deleting forums, with the files they leave on disk.
class ForumsTest : public QObject {
    Q_OBJECT

private slots:
    void pickingAForumSavesTheOpenTextAndListsTheNewOne();
    void pickingAForumWithASubcategoryShownWritesOnlyThatFile();
    void addForum_data();
    void addForum();
    void emptyForumShowsAHintNotAnEntry();
    void renameKeepsTheListAndSavesIntoTheNewFolder();
    void renameOntoAnotherForumIsRefused();
    void deleteAsksAndRemovesTheFolder_data();
    void deleteAsksAndRemovesTheFolder();
    void deleteQuestionCountsTheTexts_data();
    void deleteQuestionCountsTheTexts();
    void failedSaveKeepsTheOldForum();

private:
    static void twoForums(WindowFixture& f);
};

// Aide gets two speeches in three files, since Bienvenue.Court is a subcategory of Bienvenue and
// not a speech of its own; Jeux gets one. The counts 2, 3 and 1 in the tests below come from here.
// The files and settings must be written before start, which opens the window on them.
void ForumsTest::twoForums(WindowFixture& f) {
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "Bonjour");
    f.writeFile(QStringLiteral("Aide/Bienvenue.Court"), "Salut");
    f.writeFile(QStringLiteral("Aide/Regles.txt"), "Règles");
    f.writeFile(QStringLiteral("Jeux/Partie.txt"), "Jouons");
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
}

void ForumsTest::pickingAForumSavesTheOpenTextAndListsTheNewOne() {
    WindowFixture f;
    twoForums(f);
    f.clickCanned(QStringLiteral("Regles"));
    // This edit is left unsaved, so only the change of forum can write it to disk.
    f.setEditorText(QStringLiteral("Règles revues"));
    f.pickForum(QStringLiteral("Jeux"));

    QCOMPARE(f.readFile(QStringLiteral("Aide/Regles.txt")), QString("Règles revues").toUtf8());
    QCOMPARE(f.form().session().forum(), QStringLiteral("Jeux"));
    QCOMPARE(f.setting(QStringLiteral("Langue")), QStringLiteral("Jeux"));
    QCOMPARE(speechList(f.form())->items(), QStringList{QStringLiteral("Partie")});
    // Nothing is selected in the new list: picking a forum opens none of its speeches, which is
    // why the session, the editor and the controls below are empty or disabled.
    QCOMPARE(speechList(f.form())->itemIndex(), -1);
    QVERIFY(f.form().session().speech().isEmpty());
    QVERIFY(f.editorText().isEmpty());
    // No text is open: the toolbar has nothing to put tags into either.
    QVERIFY(!editor(f.form())->isEnabled());
    QVERIFY(!markupToolbar(f.form())->isEnabled());
    QVERIFY(!subcatBox(f.form())->isEnabled());
    QVERIFY(f.dialogs.messages.isEmpty());
}

void ForumsTest::pickingAForumWithASubcategoryShownWritesOnlyThatFile() {
    WindowFixture f;
    twoForums(f);
    f.clickCanned(QStringLiteral("Bienvenue"));
    // Clicking Bienvenue shows the text of its .Court file, not the "Bonjour" of its .txt file.
    // The save on leaving must therefore go to .Court alone.
    QCOMPARE(f.editorText(), QStringLiteral("Salut"));
    f.setEditorText(QStringLiteral("Salut à tous"));
    f.pickForum(QStringLiteral("Jeux"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.Court")), QString("Salut à tous").toUtf8());
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.txt")), QByteArray("Bonjour"));
}

// An empty message means that no message is expected, which holds both for an accepted name and
// for a cancelled question. The forums column is what must be listed afterwards, in alphabetical
// order.
void ForumsTest::addForum_data() {
    QTest::addColumn<bool>("validate");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("forums");

    QTest::newRow("new forum") << true << "Entraide" << QString() << QStringList{"Aide", "Entraide", "Jeux"};
    QTest::newRow("new forum sorted first")
        << true << "Accueil" << QString() << QStringList{"Accueil", "Aide", "Jeux"};
    // "aide" differs from the existing Aide only in case and is still refused, with the name as
    // typed in the message.
    QTest::newRow("same name, other case") << true << "aide"
                                           << "en:NomPrisNomme aide" << QStringList{"Aide", "Jeux"};
    QTest::newRow("forbidden character") << true << "Quoi?"
                                         << "en:CaractèresInterdits" << QStringList{"Aide", "Jeux"};
    QTest::newRow("a path") << true << "../Dehors"
                            << "en:CaractèresInterdits" << QStringList{"Aide", "Jeux"};
    QTest::newRow("cancelled") << false << "" << QString() << QStringList{"Aide", "Jeux"};
}

void ForumsTest::addForum() {
    QFETCH(bool, validate);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QStringList, forums);

    WindowFixture f;
    twoForums(f);
    // The answer has to be queued before the click, as the question is asked while the click is
    // being handled.
    if (validate)
        f.dialogs.answerTitle(name);
    else
        f.dialogs.cancelTitle();
    QTest::mouseClick(addForumButton(f.form()), Qt::LeftButton);

    QCOMPARE(f.dialogs.titleQuestions.size(), 1);
    QCOMPARE(f.dialogs.titleQuestions.first().caption, QStringLiteral("en:NouveauForumC"));
    QCOMPARE(f.dialogs.titleQuestions.first().startText, QString());
    QCOMPARE(f.dialogs.messages, message.isEmpty() ? QStringList{} : QStringList{message});
    QStringList listed;
    for (int k = 0; k < forumBox(f.form())->count(); ++k)
        listed << forumBox(f.form())->itemText(k);
    QCOMPARE(listed, forums);
    // QDir sorts by name by default, so the folders on disk can be compared directly with the
    // order of the box.
    QCOMPARE(QDir(f.root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), forums);
    // Matters for the "../Dehors" row: the refused name must not have made a folder outside the
    // forums' root.
    QVERIFY(!QDir(f.dir() + QStringLiteral("Dehors")).exists());
    // A new forum is picked and open, its empty list ready for a speech; otherwise Aide stays open.
    const bool added = message.isEmpty() && validate;
    // The cancelled row also has an empty message, so validate is needed to tell it from an added
    // forum. For "Entraide" the open forum is Entraide with 0 speeches; for "aide" it stays Aide
    // with its 2.
    const QString open = added ? name : QStringLiteral("Aide");
    QCOMPARE(forumBox(f.form())->currentText(), open);
    QCOMPARE(f.form().session().forum(), open);
    QCOMPARE(f.setting(QStringLiteral("Langue")), open);
    QCOMPARE(speechList(f.form())->count(), added ? 0 : 2);
    QVERIFY(!forumBox(f.form())->isDroppedDown());
}

void ForumsTest::emptyForumShowsAHintNotAnEntry() {
    WindowFixture f;
    twoForums(f);
    auto* list = speechList(f.form());
    f.dialogs.answerTitle(QStringLiteral("Vide"));
    QTest::mouseClick(addForumButton(f.form()), Qt::LeftButton);
    QCOMPARE(list->count(), 0);
    QCOMPARE(list->emptyHint(), QStringLiteral("en:AideListeVide"));
    // The hint is drawn on the empty list.
    const QImage withHint = list->viewport()->grab().toImage();
    // Taking the hint away and drawing again shows that it is really painted: if the two pictures
    // were equal, the text would be stored but not visible.
    list->setEmptyHint(QString());
    QVERIFY(list->viewport()->grab().toImage() != withHint);
    // Put back so that the last check means something: the hint can then only be empty because the
    // window cleared it.
    list->setEmptyHint(QStringLiteral("en:AideListeVide"));
    // A forum with speeches draws none; with no forum picked there is none.
    f.pickForum(QStringLiteral("Aide"));
    QCOMPARE(list->count(), 2);
    // Aide is the forum picked at this point, so it is the one deleted, and the list is left empty
    // with no forum behind it.
    f.dialogs.answerMessage(YesButton);
    QTest::mouseClick(deleteForumButton(f.form()), Qt::LeftButton);
    QCOMPARE(list->count(), 0);
    QCOMPARE(list->emptyHint(), QString());
}

void ForumsTest::renameKeepsTheListAndSavesIntoTheNewFolder() {
    WindowFixture f;
    twoForums(f);
    f.clickCanned(QStringLiteral("Regles"));
    // Still unsaved when the forum is renamed. The text must stay in the editor and later go to
    // the new folder.
    f.setEditorText(QStringLiteral("Nouvelles règles"));
    f.dialogs.answerTitle(QStringLiteral("Assistance"));
    QTest::mouseClick(renameForumButton(f.form()), Qt::LeftButton);

    QCOMPARE(f.dialogs.titleQuestions.first().caption, QStringLiteral("en:RenommerForumC"));
    QCOMPARE(f.dialogs.titleQuestions.first().startText, QStringLiteral("Aide"));
    QCOMPARE(forumBox(f.form())->currentText(), QStringLiteral("Assistance"));
    QCOMPARE(f.form().session().forum(), QStringLiteral("Assistance"));
    QCOMPARE(f.setting(QStringLiteral("Langue")), QStringLiteral("Assistance"));
    QCOMPARE(speechList(f.form())->count(), 2);
    QCOMPARE(f.editorText(), QStringLiteral("Nouvelles règles"));

    // Selecting another speech saves the one being left. The checks after it show that the file
    // lands in Assistance and that the save doesn't bring the Aide folder back.
    f.clickCanned(QStringLiteral("Bienvenue"));
    QCOMPARE(f.readFile(QStringLiteral("Assistance/Regles.txt")), QString("Nouvelles règles").toUtf8());
    QVERIFY(!QDir(f.root() + QStringLiteral("Aide")).exists());
}

void ForumsTest::renameOntoAnotherForumIsRefused() {
    WindowFixture f;
    twoForums(f);
    f.dialogs.answerTitle(QStringLiteral("Jeux"));
    QTest::mouseClick(renameForumButton(f.form()), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages, QStringList{QStringLiteral("en:NomPrisNomme Jeux")});
    // Bienvenue.txt, Bienvenue.Court and Regles.txt: nothing was moved or merged into Jeux.
    QCOMPARE(f.forumFiles(QStringLiteral("Aide")).size(), 3);
    QCOMPARE(f.forumFiles(QStringLiteral("Jeux")), QStringList{QStringLiteral("Partie.txt")});
    QCOMPARE(forumBox(f.form())->count(), 2);
    QCOMPARE(f.form().session().forum(), QStringLiteral("Aide"));
}

// One text has its own message key, which takes only the forum's name; with none the general key
// is used, followed by the name and the count 0. The count 2 is covered by
// deleteAsksAndRemovesTheFolder.
void ForumsTest::deleteQuestionCountsTheTexts_data() {
    QTest::addColumn<QString>("forum");
    QTest::addColumn<QString>("question");
    QTest::newRow("one text") << "Jeux"
                              << "en:SupprimerForumNommeUn Jeux";
    QTest::newRow("no text") << "Vide"
                             << "en:SupprimerForumNomme Vide 0";
}

void ForumsTest::deleteQuestionCountsTheTexts() {
    QFETCH(QString, forum);
    QFETCH(QString, question);
    WindowFixture f;
    // Made before twoForums, because that call starts the window and Vide must already be there to
    // be listed.
    f.makeForum(QStringLiteral("Vide"));
    twoForums(f);
    f.pickForum(forum);
    // Answering no keeps the forum: only the wording of the question matters here.
    f.dialogs.answerMessage(NoButtonId);
    QTest::mouseClick(deleteForumButton(f.form()), Qt::LeftButton);
    QCOMPARE(f.dialogs.requests.size(), 1);
    QCOMPARE(f.dialogs.requests.first().text, question);
}

// The buttons are stored as int and cast back in the test. Closing the box without a choice,
// NoButton, must count as a no.
void ForumsTest::deleteAsksAndRemovesTheFolder_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("yes") << int(YesButton) << true;
    QTest::newRow("no") << int(NoButtonId) << false;
    QTest::newRow("closed") << int(NoButton) << false;
}

void ForumsTest::deleteAsksAndRemovesTheFolder() {
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    WindowFixture f;
    twoForums(f);
    f.clickCanned(QStringLiteral("Regles"));
    f.setEditorText(QStringLiteral("perdu"));
    f.dialogs.answerMessage(static_cast<MessageButton>(answer));
    QTest::mouseClick(deleteForumButton(f.form()), Qt::LeftButton);

    QCOMPARE(f.dialogs.requests.size(), 1);
    const MessageRequest& asked = f.dialogs.requests.first();
    // The question counts speeches, not files: Aide holds three files but the number is 2.
    QCOMPARE(asked.text, QStringLiteral("en:SupprimerForumNomme Aide 2"));
    QCOMPARE(asked.title, QStringLiteral("en:TitreConfirmation"));
    QCOMPARE(asked.yesText, QStringLiteral("en:Oui"));
    QCOMPARE(asked.noText, QStringLiteral("en:Non"));
    QCOMPARE(asked.buttons, YesButton | NoButtonId);
    // The unsaved "perdu" must not be written back either, since a late save could make the
    // deleted folder again.
    QCOMPARE(QDir(f.root() + QStringLiteral("Aide")).exists(), !deleted);
    QVERIFY(QDir(f.root() + QStringLiteral("Jeux")).exists());
    if (deleted) {
        QCOMPARE(forumBox(f.form())->count(), 1);
        QCOMPARE(forumBox(f.form())->currentIndex(), -1);
        QCOMPARE(speechList(f.form())->count(), 0);
        QVERIFY(f.editorText().isEmpty());
        QVERIFY(f.form().session().speech().isEmpty());
        QVERIFY(!markupToolbar(f.form())->isEnabled());
        // The last forum stays stored; the next start opens the forum that is left, without a question.
        QCOMPARE(f.setting(QStringLiteral("Langue")), QStringLiteral("Aide"));
        QVERIFY(f.form().close());
        // Cleared so that the check below sees only what the second start says.
        f.dialogs.messages.clear();
        QVERIFY(f.start(true));
        // Messages at start-up can come after the window is shown, so the event loop runs for a
        // while before their absence is checked.
        QTest::qWait(150);
        QCOMPARE(f.dialogs.messages, QStringList());
        QCOMPARE(forumBox(f.form())->currentText(), QStringLiteral("Jeux"));
    } else {
        QCOMPARE(f.editorText(), QStringLiteral("perdu"));
        QCOMPARE(forumBox(f.form())->count(), 2);
    }
}

// Picking Jeux must first save Regles, and that save is made to fail. The whole change is then
// called off: the box goes back to Aide, the setting is not touched and the editor keeps the only
// copy of the new wording.
void ForumsTest::failedSaveKeepsTheOldForum() {
    WindowFixture f;
    twoForums(f);
    f.clickCanned(QStringLiteral("Regles"));
    f.setEditorText(QStringLiteral("à garder"));
    f.blockSaves(QStringLiteral("Aide"), QStringLiteral("Regles"));
    f.pickForum(QStringLiteral("Jeux"));

    QCOMPARE(f.dialogs.messages.size(), 1);
    // The colon ends the language prefix and the space comes before the arguments, so the key is
    // matched whole, whatever the language.
    QVERIFY(f.dialogs.messages.first().contains(QStringLiteral(":ImpossibleCreer ")));
    QCOMPARE(f.editorText(), QStringLiteral("à garder"));
    QCOMPARE(f.form().session().forum(), QStringLiteral("Aide"));
    QCOMPARE(forumBox(f.form())->currentText(), QStringLiteral("Aide"));
    QCOMPARE(f.setting(QStringLiteral("Langue")), QStringLiteral("Aide"));
}

QTEST_MAIN(ForumsTest)
#include "ForumsTest.moc"
