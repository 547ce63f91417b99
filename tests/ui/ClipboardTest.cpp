#include "OpenWindow.h"
#include "ui/DropDownCombo.h"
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
};

namespace {

const QString longText = QStringLiteral("First line\nSecond line with [b]tags[/b]\n\nLast line");

// What the window system sends for a double-click on an entry: a click, then the second press as a
// double-click, then its release.
void doubleClickEntry(SpeechList* list, int row) {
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
    QTest::mouseClick(w.form().copyButton, Qt::LeftButton);

    QCOMPARE(QGuiApplication::clipboard()->text(), longText);
    const QTextCursor caret = w.form().editor->textCursor();
    QCOMPARE(caret.position(), 0);
    QVERIFY(!caret.hasSelection());
    QCOMPARE(w.form().editor->toPlainText(), longText);
    QCOMPARE(w.form().speechList->itemIndex(), 1);
    QCOMPARE(w.readSpeech(QStringLiteral("Bienvenue")), QStringLiteral("b"));

    // An empty editor copies nothing; the button asks for no speech.
    w.form().editor->clear();
    QTest::mouseClick(w.form().copyButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), longText);
}

void ClipboardTest::menuItemNeedsAForum() {
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("a")}});
    w.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form()));
    w.edit(QStringLiteral("Accueil"), QStringLiteral("menu text"), 0, 0);
    w.form().copySpeechAction->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("menu text"));

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    w.form().forumBox->setCurrentIndex(-1);
    w.form().copySpeechAction->trigger();
    doubleClickEntry(w.form().speechList, 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void ClipboardTest::doubleClickCopiesTheEntryClicked() {
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("Hello\r\nand welcome")},
                  {QStringLiteral("Bienvenue"), QStringLiteral("b")}});
    w.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form()));
    w.clickCanned(QStringLiteral("Bienvenue"));
    doubleClickEntry(w.form().speechList, 0);

    QCOMPARE(w.form().speechList->itemIndex(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Hello\nand welcome"));
}

void ClipboardTest::focusEnteringTheEditorAppliesTheRule() {
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("a")}});
    w.form().show();
    QVERIFY(QTest::qWaitForWindowActive(&w.form()));
    w.clickCanned(QStringLiteral("Accueil"));
    w.form().markupToolbar->setEnabled(false);
    w.form().editor->setFocus();
    QVERIFY(w.form().markupToolbar->isEnabled());

    w.form().speechList->setItemIndex(-1);
    w.form().speechList->setFocus();
    w.form().editor->setFocus();
    QVERIFY(!w.form().editor->isEnabled());
    QVERIFY(!w.form().markupToolbar->isEnabled());
}

QTEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
