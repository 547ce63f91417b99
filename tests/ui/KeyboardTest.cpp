/*
 * Sends key presses to the widgets of a running main window and checks what they do: moving the
 * focus, running menu items, saving, styling text, searching and pressing buttons. A test builds
 * its own WindowFixture, lets openSpeech() or focusList() write the forum files and start the
 * window, then sends keys and compares widget text, files, clipboard or recorded dialogs. Both
 * helpers return null when the start fails, so their result is verified before use.
 */
#include "Controls.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// What the keyboard does in the window.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs private slots as tests; a slot ending in _data fills the table for the test of
    // the same name, which then runs once per row.
    void tabMovesOnFromTheEditorAndLeavesTheTextAlone_data();
    void tabMovesOnFromTheEditorAndLeavesTheTextAlone();
    void pastedTabStaysInTheText();
    void listKeysRunTheMenuItems_data();
    void listKeysRunTheMenuItems();
    void deleteInTheEditorDeletesACharacter();
    void menuKeysOpenTheListMenuAtTheSelectedEntry_data();
    void menuKeysOpenTheListMenuAtTheSelectedEntry();
    void ctrlSSavesTheOpenTextNow();
    void styleKeysApplyTheCurrentDialect_data();
    void styleKeysApplyTheCurrentDialect();
    void enterInTheSearchBoxGoesToTheNextMatch();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterInTheEditorStillBreaksTheLine();
};

namespace {

// Starts the window on a forum with one speech, opens it and puts the cursor after "Bonjour", so
// text that a test types is appended. Returns null when the start fails or the window has no
// editor.
QPlainTextEdit* openSpeech(WindowFixture& f) {
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "Bonjour");
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    if (!f.start(true))
        return nullptr;
    f.clickCanned(QStringLiteral("Bienvenue"));
    auto* editor = controls::editor(f.form());
    if (editor) {
        // A widget holds the keyboard focus only inside the active window, so without this
        // hasFocus() could stay false.
        QApplication::setActiveWindow(&f.form());
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
    }
    return editor;
}

} // namespace

void KeyboardTest::tabMovesOnFromTheEditorAndLeavesTheTextAlone_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Tab") << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Shift+Tab") << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void KeyboardTest::tabMovesOnFromTheEditorAndLeavesTheTextAlone() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    WindowFixture f;
    QPlainTextEdit* editor = openSpeech(f);
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    // Qt reports Shift+Tab as Key_Backtab with Shift held, so the Shift row sends that key and the
    // other row Key_Tab.
    QTest::keyClick(editor, modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
    QCOMPARE(editor->toPlainText(), QStringLiteral("Bonjour"));
    QVERIFY(!editor->hasFocus());
}

void KeyboardTest::pastedTabStaysInTheText() {
    WindowFixture f;
    QPlainTextEdit* editor = openSpeech(f);
    QVERIFY(editor);
    QApplication::clipboard()->setText(QStringLiteral("\tfin"));
    editor->paste();
    QCOMPARE(editor->toPlainText(), QStringLiteral("Bonjour\tfin"));
}

namespace {

// Opens the forum Aide with its speeches listed, the list holding the focus and `selected` selected.
SpeechList* focusList(WindowFixture& f, const QString& selected) {
    f.writeFile(QStringLiteral("Aide/Accueil.txt"), "Salut");
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "Bonjour");
    f.writeFile(QStringLiteral("Aide/R\u00e8gles.txt"), "Soyez courtois");
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    if (!f.start(true))
        return nullptr;
    // An empty name leaves the list without a click, as the search test wants.
    if (!selected.isEmpty())
        f.clickCanned(selected);
    auto* list = speechList(f.form());
    QApplication::setActiveWindow(&f.form());
    list->setFocus();
    return list;
}

} // namespace

void KeyboardTest::listKeysRunTheMenuItems_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("question"); // the title dialog's caption, or "confirm" for the deletion
    // Keys are stored as int, the column's type, and turned back with Qt::Key. The "en:" prefix
    // marks a caption taken from the English section of the catalogue.
    QTest::newRow("Insert adds") << int(Qt::Key_Insert) << "AjouterunCannedSpeech1"
                                 << "en:NouveauCannedC";
    QTest::newRow("F2 renames") << int(Qt::Key_F2) << "RenommerleCannedSpeech1"
                                << "en:RenommerCannedC";
    QTest::newRow("Delete deletes") << int(Qt::Key_Delete) << "SupprimerleCannedSpeech1"
                                    << "confirm";
}

void KeyboardTest::listKeysRunTheMenuItems() {
    QFETCH(int, key);
    QFETCH(QString, item);
    QFETCH(QString, question);
    WindowFixture f;
    SpeechList* list = focusList(f, QStringLiteral("Bienvenue"));
    QVERIFY(list);
    QTRY_VERIFY(list->hasFocus());
    // The menu shows the key beside its item.
    QCOMPARE(control<QAction>(f.form(), qPrintable(item))->shortcut(), QKeySequence(key));

    // Both answers are set before the key press, because the row decides whether a title dialog or
    // a message opens. Cancelling and answering No keep the stored speeches as they were.
    f.dialogs.cancelTitle();
    f.dialogs.answerMessage(NoButtonId);
    QTest::keyClick(list, Qt::Key(key));
    if (question == QLatin1String("confirm")) {
        QCOMPARE(f.dialogs.requests.size(), 1);
        QCOMPARE(f.dialogs.requests.first().kind, MessageKind::Confirmation);
        QVERIFY(f.dialogs.titleQuestions.isEmpty());
        // Answered No: the speech stays.
        QVERIFY(f.exists(QStringLiteral("Aide/Bienvenue.txt")));
    } else {
        QCOMPARE(f.dialogs.titleQuestions.size(), 1);
        QCOMPARE(f.dialogs.titleQuestions.first().caption, question);
        QVERIFY(f.dialogs.requests.isEmpty());
    }
}

void KeyboardTest::deleteInTheEditorDeletesACharacter() {
    WindowFixture f;
    QPlainTextEdit* editor = openSpeech(f);
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    // openSpeech() leaves the cursor at the end, where Delete has nothing to remove; from the
    // start it turns "Bonjour" into "onjour".
    editor->moveCursor(QTextCursor::Start);
    QTest::keyClick(editor, Qt::Key_Delete);
    // Delete and Insert are also shortcuts of list menu items. With the focus in the editor they
    // must open neither the confirmation nor the title dialog, and Insert leaves the text as it
    // is.
    QTest::keyClick(editor, Qt::Key_Insert);
    QCOMPARE(editor->toPlainText(), QStringLiteral("onjour"));
    QVERIFY(f.dialogs.requests.isEmpty());
    QVERIFY(f.dialogs.titleQuestions.isEmpty());
}

void KeyboardTest::menuKeysOpenTheListMenuAtTheSelectedEntry_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void KeyboardTest::menuKeysOpenTheListMenuAtTheSelectedEntry() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    WindowFixture f;
    SpeechList* list = focusList(f, QStringLiteral("R\u00e8gles"));
    QVERIFY(list);
    QTRY_VERIFY(list->hasFocus());
    auto* menu = speechMenu(f.form());
    QTest::keyClick(list, Qt::Key(key), modifiers);
    QTRY_VERIFY(menu->isVisible());
    // rowRect() is in viewport coordinates, so the bottom left corner is mapped to the screen
    // before comparing: the menu hangs directly under the selected row.
    const QRect row = list->rowRect(list->itemIndex());
    QCOMPARE(menu->pos(), list->viewport()->mapToGlobal(row.bottomLeft()));
    // Opening the menu must not move the selection.
    QCOMPARE(list->item(list->itemIndex()), QStringLiteral("R\u00e8gles"));
    menu->close();
}

void KeyboardTest::ctrlSSavesTheOpenTextNow() {
    WindowFixture f;
    QPlainTextEdit* editor = openSpeech(f);
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, QStringLiteral(" !"));
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    // Read straight after the key press, without waiting: the save must be finished when the key
    // event returns.
    QCOMPARE(f.readFile(QStringLiteral("Aide/Bienvenue.txt")), QByteArray("Bonjour !"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("Bonjour !"));
}

void KeyboardTest::styleKeysApplyTheCurrentDialect_data() {
    // Index passed to chooseDialect(): 0 gives square-bracket tags, 1 angle-bracket ones.
    QTest::addColumn<int>("dialect");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("Ctrl+B, BBcode") << 0 << int(Qt::Key_B) << "[b]Bonjour[/b]";
    QTest::newRow("Ctrl+I, BBcode") << 0 << int(Qt::Key_I) << "[i]Bonjour[/i]";
    QTest::newRow("Ctrl+U, BBcode") << 0 << int(Qt::Key_U) << "[u]Bonjour[/u]";
    QTest::newRow("Ctrl+B, CCM") << 1 << int(Qt::Key_B) << "<gras>Bonjour</gras>";
}

void KeyboardTest::styleKeysApplyTheCurrentDialect() {
    QFETCH(int, dialect);
    QFETCH(int, key);
    QFETCH(QString, text);
    WindowFixture f;
    QPlainTextEdit* editor = openSpeech(f);
    QVERIFY(editor);
    chooseDialect(f.form(), dialect);
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    // The tags go around the selection, so the whole text has to be selected first.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(editor->toPlainText(), text);
}

void KeyboardTest::enterInTheSearchBoxGoesToTheNextMatch() {
    WindowFixture f;
    SpeechList* list = focusList(f, QString());
    QVERIFY(list);
    auto* search = searchBox(f.form());
    // The box starts with a prompt text, which would otherwise stand beside the typed letter.
    search->clear();
    search->setFocus();
    // All three names contain an "e", so the matches are Accueil, Bienvenue and Règles in list
    // order. Typing selects the first, and Return or keypad Enter moves one further.
    QTest::keyClicks(search, QStringLiteral("e"));
    QCOMPARE(list->item(list->itemIndex()), QStringLiteral("Accueil"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(list->item(list->itemIndex()), QStringLiteral("Bienvenue"));
    QTest::keyClick(search, Qt::Key_Enter);
    QCOMPARE(list->item(list->itemIndex()), QStringLiteral("R\u00e8gles"));
    // No wrap-around.
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(list->item(list->itemIndex()), QStringLiteral("R\u00e8gles"));
}

void KeyboardTest::enterPressesTheFocusedButton_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("Copier, Return") << QByteArray("Button1") << int(Qt::Key_Return);
    QTest::newRow("Copier, keypad Enter") << QByteArray("Button1") << int(Qt::Key_Enter);
    QTest::newRow("Prévisualiser") << QByteArray("P") << int(Qt::Key_Return);
    QTest::newRow("Ajouter un forum") << QByteArray("Ajouter2") << int(Qt::Key_Return);
    QTest::newRow("toolbar b") << QByteArray("b") << int(Qt::Key_Return);
    QTest::newRow("search >>") << QByteArray("Suivant") << int(Qt::Key_Return);
}

void KeyboardTest::enterPressesTheFocusedButton() {
    QFETCH(QByteArray, button);
    QFETCH(int, key);
    WindowFixture f;
    QPlainTextEdit* editor = openSpeech(f);
    QVERIFY(editor);
    auto* pressed = control<QPushButton>(f.form(), button.constData());
    int clicks = 0;
    connect(pressed, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    pressed->setFocus();
    QTRY_VERIFY(pressed->hasFocus());
    // A real keypad Enter carries KeypadModifier, and this modifier must not keep the button from
    // being pressed.
    QTest::keyClick(pressed, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(clicks, 1);
    // A held key presses once; with a modifier, Enter is left to the window.
    QTest::keyPress(pressed, Qt::Key(key), Qt::NoModifier);
    // The first true means a key press, the last one an auto-repeat, as a held key produces.
    QTest::simulateEvent(pressed, true, key, Qt::NoModifier, QString(), true);
    QTest::keyRelease(pressed, Qt::Key(key), Qt::NoModifier);
    QTest::keyClick(pressed, Qt::Key(key), Qt::ControlModifier);
    // One click from the first press and one from the held key; the repeat and the press with Ctrl
    // add none.
    QCOMPARE(clicks, 2);
    if (button == "Button1")
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Bonjour"));
    // Both counted presses insert an empty pair at the cursor, which started after "Bonjour"; the
    // second pair stands behind the first, not inside it.
    if (button == "b")
        QCOMPARE(editor->toPlainText(), QStringLiteral("Bonjour[b][/b][b][/b]"));
}

void KeyboardTest::enterInTheEditorStillBreaksTheLine() {
    WindowFixture f;
    QPlainTextEdit* editor = openSpeech(f);
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("fin"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("Bonjour\nfin"));
}

// Supplies main() with a QApplication and runs the slots. The .moc include below is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
