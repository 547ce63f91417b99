/*
 * Speeches are copied through a real window opened over a few small texts, and the first three
 * tests compare the clipboard afterwards. The clipboard outlives a test, so init() puts a known
 * word on it before each one, and no copy can pass on what an earlier test left there. The last
 * two tests cover what surrounds a copy: focus entering the editor switches editor and toolbar on
 * or off, and a notice confirms the copy, then leaves.
 */
#include "Controls.h"
#include "OpenWindow.h"
#include "ui/DropDownCombo.h"
#include "ui/Notice.h"
#include "ui/SpeechList.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

// The three copy commands: the editor's whole text as plain text on the clipboard, the caret at the
// start, nothing else changed.
class ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }
    void copyButtonCopiesTheWholeText();
    void menuItemNeedsAForum();
    void doubleClickCopiesTheEntryClicked();
    void focusEnteringTheEditorAppliesTheRule();
    void copyIsConfirmedInTheWindowAndGoesByItself();
};

namespace {

const QString longText = QStringLiteral("First line\nSecond line with [b]tags[/b]\n\nLast line");

// What the window system sends for a double-click on an entry: a click, then the second press as a
// double-click, then its release.
void doubleClickEntry(SpeechList* list, int row) {
    // Item views take mouse events on their viewport, and visualRect() is in viewport coordinates,
    // so the point can be used there as it is.
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

void ClipboardTest::copyButtonCopiesTheWholeText() {
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("a")},
                  {QStringLiteral("Bienvenue"), QStringLiteral("b")}});
    w.edit(QStringLiteral("Bienvenue"), longText, 14, 6);
    QTest::mouseClick(copyButton(w.form()), Qt::LeftButton);

    QCOMPARE(QGuiApplication::clipboard()->text(), longText);
    const QTextCursor caret = editor(w.form())->textCursor();
    QCOMPARE(caret.position(), 0);
    QVERIFY(!caret.hasSelection());
    QCOMPARE(editor(w.form())->toPlainText(), longText);
    QCOMPARE(speechList(w.form())->itemIndex(), 1);
    // The speech still reads "b" although the editor holds other text: copying is not a save
    // point.
    QCOMPARE(w.readSpeech(QStringLiteral("Bienvenue")), QStringLiteral("b"));

    // An empty editor copies nothing; the button asks for no speech.
    editor(w.form())->clear();
    // The clipboard still holds the first copy, so an empty text put over it would show here.
    QTest::mouseClick(copyButton(w.form()), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), longText);
}

void ClipboardTest::menuItemNeedsAForum() {
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("a")}});
    w.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form()));
    w.edit(QStringLiteral("Accueil"), QStringLiteral("menu text"), 0, 0);
    copySpeechAction(w.form())->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("menu text"));

    // The first trigger left "menu text" behind; the marker goes back so that a copy made without
    // a forum cannot go unnoticed.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    forumBox(w.form())->setCurrentIndex(-1);
    copySpeechAction(w.form())->trigger();
    doubleClickEntry(speechList(w.form()), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void ClipboardTest::doubleClickCopiesTheEntryClicked() {
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("Hello\r\nand welcome")},
                  {QStringLiteral("Bienvenue"), QStringLiteral("b")}});
    w.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form()));
    // Another speech is open first, so the double-click on row 0 has to open Accueil before it
    // copies; copying too early would give "b".
    w.clickCanned(QStringLiteral("Bienvenue"));
    doubleClickEntry(speechList(w.form()), 0);

    QCOMPARE(speechList(w.form())->itemIndex(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Hello\nand welcome"));
}

void ClipboardTest::focusEnteringTheEditorAppliesTheRule() {
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("a")}});
    w.form().show();
    QVERIFY(QTest::qWaitForWindowActive(&w.form()));
    w.clickCanned(QStringLiteral("Accueil"));
    // Switched off by hand, so that only the focus entering the editor can switch it on again.
    markupToolbar(w.form())->setEnabled(false);
    editor(w.form())->setFocus();
    QVERIFY(markupToolbar(w.form())->isEnabled());

    speechList(w.form())->setItemIndex(-1);
    // The editor already has the focus, and setFocus() on a focused widget sends no focus event,
    // so the focus leaves for the list first.
    speechList(w.form())->setFocus();
    editor(w.form())->setFocus();
    QVERIFY(!editor(w.form())->isEnabled());
    QVERIFY(!markupToolbar(w.form())->isEnabled());
}

void ClipboardTest::copyIsConfirmedInTheWindowAndGoesByItself() {
    OpenWindow w({{QStringLiteral("Bienvenue"), QStringLiteral("b")}});
    w.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form()));
    auto* notice = controls::notice(w.form());
    // Short enough for the notice to be gone well within the default wait of QTRY_VERIFY.
    notice->setDuration(200);
    w.edit(QStringLiteral("Bienvenue"), QStringLiteral("Bonjour"), 0, 0);
    QTest::mouseClick(copyButton(w.form()), Qt::LeftButton);
    QVERIFY(notice->isVisible());
    // The 7 is the length of "Bonjour", the edited text, not of the saved "b".
    QCOMPARE(notice->text(), QStringLiteral("fr:CopieFaite Bienvenue 7"));
    // No dialog.
    QVERIFY(w.dialogs.messages.isEmpty() && w.dialogs.requests.isEmpty());
    QTRY_VERIFY(!notice->isVisible());
}

QTEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
