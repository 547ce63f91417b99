#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

// What the keyboard does in the window.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void tabMovesOnFromTheEditorAndLeavesTheTextAlone_data();
    void tabMovesOnFromTheEditorAndLeavesTheTextAlone();
    void pastedTabStaysInTheText();
};

namespace {

QPlainTextEdit* openSpeech(WindowFixture& f) {
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "Bonjour");
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    if (!f.start(true))
        return nullptr;
    f.clickCanned(QStringLiteral("Bienvenue"));
    auto* editor = f.form().findChild<QPlainTextEdit*>(QStringLiteral("Canned2"));
    if (editor) {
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

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
