#include "Controls.h"
#include "WindowFixture.h"
#include "ui/EditorFill.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

// A long text goes into the editor a piece at a time; until it is whole, the editor is read-only and the
// window's save points and commands see the whole text, never a part of it.
class BigTextTest : public QObject {
    Q_OBJECT

private slots:
    void textIsGivenBackAsTheEditorShowsIt_data();
    void textIsGivenBackAsTheEditorShowsIt();
    void longTextGoesInWholeWithoutUndoSteps();
    void savePointDuringTheFillNeitherLosesNorRewrites();
    void commandDuringTheFillActsOnTheWholeText();
    void keysTypedDuringTheFillAreKept();
};

namespace {

QString readBack(const QPlainTextEdit& editor) {
    QString text = editor.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// About 1.5 MB of lines of French, with letters outside the BMP that pieces must not cut in two.
QString longText() {
    QString text;
    for (int line = 0; text.size() < 1500000; ++line)
        text += QStringLiteral("Ligne %1 : réponse très longue \U0001F600 avec\u00A0espaces insécables.\n")
                    .arg(line);
    return text;
}

quint64 inodeOf(const QString& path) {
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return 0;
#else
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
#endif
}

} // namespace

void BigTextTest::textIsGivenBackAsTheEditorShowsIt_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("un\ndeux");
    QTest::newRow("paragraph separator") << QStringLiteral("un\u2029deux");
    QTest::newRow("line separator") << QStringLiteral("un\u2028deux");
    QTest::newRow("frame marks") << QStringLiteral("a\uFDD0b\uFDD1c");
    QTest::newRow("CR LF and CR") << QStringLiteral("a\r\nb\rc\r");
    QTest::newRow("no-break space") << QStringLiteral("a\u00A0:");
    QTest::newRow("object mark") << QStringLiteral("a\uFFFCb");
    QTest::newRow("NUL") << QString(QStringLiteral("a%1b")).arg(QChar(0));
    QTest::newRow("surrogate pair") << QStringLiteral("\U0001F600");
    QTest::newRow("final line break") << QStringLiteral("fin\n");
}

// What the fill says the editor will give back is what the editor gives back after setPlainText().
void BigTextTest::textIsGivenBackAsTheEditorShowsIt() {
    QFETCH(QString, text);
    QPlainTextEdit editor;
    editor.setPlainText(text);
    QCOMPARE(EditorFill::asShown(text), readBack(editor));
}

void BigTextTest::longTextGoesInWholeWithoutUndoSteps() {
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("avant"));
    EditorFill fill(editor);
    const QString text = longText();
    QVERIFY(text.size() > EditorFill::kWholeAtOnce);
    fill.show(text);
    QVERIFY(fill.busy());
    QVERIFY(editor.isReadOnly());
    QCOMPARE(fill.shownText(), text);
    QVERIFY(readBack(editor).size() < text.size());
    QTRY_VERIFY_WITH_TIMEOUT(!fill.busy(), 60000); // a loaded machine may give it little time
    QCOMPARE(readBack(editor), text);
    QVERIFY(!editor.isReadOnly());
    QVERIFY(!editor.document()->isUndoAvailable());
    QVERIFY(!editor.document()->isModified());
    QCOMPARE(editor.textCursor().position(), 0);
    // A short text replaces a fill under way at once.
    fill.show(text);
    fill.show(QStringLiteral("court"));
    QVERIFY(!fill.busy());
    QCOMPARE(readBack(editor), QStringLiteral("court"));
    QVERIFY(!editor.isReadOnly());
}

void BigTextTest::savePointDuringTheFillNeitherLosesNorRewrites() {
    WindowFixture f;
    const QString text = longText();
    f.writeFile(QStringLiteral("Aide/Long.txt"),
                QString(text).replace(u'\n', QStringLiteral("\r\n")).toUtf8());
    f.writeFile(QStringLiteral("Aide/Court.txt"), "court");
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    const QString longFile = f.root() + QStringLiteral("Aide/Long.txt");
    const QByteArray bytes = f.readFile(QStringLiteral("Aide/Long.txt"));
    const quint64 inode = inodeOf(longFile);

    f.clickCanned(QStringLiteral("Long"));
    auto* editor = controls::editor(f.form());
    QVERIFY(editor->isReadOnly());
    QCOMPARE(f.editorText(), text);
    // Leaving it before it is whole: nothing was edited, so nothing is written.
    f.clickCanned(QStringLiteral("Court"));
    QCOMPARE(f.editorText(), QStringLiteral("court"));
    QVERIFY(!editor->isReadOnly());
    QCOMPARE(f.readFile(QStringLiteral("Aide/Long.txt")), bytes);
    QCOMPARE(inodeOf(longFile), inode);
    // Viewed whole and left: still untouched.
    f.clickCanned(QStringLiteral("Long"));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isReadOnly(), 60000);
    QCOMPARE(readBack(*editor), text);
    f.clickCanned(QStringLiteral("Court"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Long.txt")), bytes);
    QCOMPARE(inodeOf(longFile), inode);
}

void BigTextTest::commandDuringTheFillActsOnTheWholeText() {
    WindowFixture f;
    const QString text = longText();
    f.writeFile(QStringLiteral("Aide/Long.txt"), text.toUtf8());
    f.writeFile(QStringLiteral("Aide/Court.txt"), "court");
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    f.clickCanned(QStringLiteral("Long"));
    auto* editor = controls::editor(f.form());
    QVERIFY(editor->isReadOnly());
    // Bold with the caret at the start: the tags go in before the whole text, which is then saved whole.
    QTest::mouseClick(boldButton(f.form()), Qt::LeftButton);
    QVERIFY(!editor->isReadOnly());
    QCOMPARE(f.editorText(), QStringLiteral("[b][/b]") + text);
    f.clickCanned(QStringLiteral("Court"));
    QCOMPARE(QString::fromUtf8(f.readFile(QStringLiteral("Aide/Long.txt"))),
             QString(QStringLiteral("[b][/b]") + text).replace(u'\n', QStringLiteral("\r\n")));
}

// Keys typed into the editor while the text is still going in (it had the focus when the text was
// opened) are neither dropped nor put into a part of the text.
void BigTextTest::keysTypedDuringTheFillAreKept() {
    QPlainTextEdit editor;
    EditorFill fill(editor);
    const QString text = longText();
    fill.show(text);
    QVERIFY(fill.busy());
    QTest::keyClicks(&editor, QStringLiteral("Salut "));
    QVERIFY(!fill.busy());
    QVERIFY(!editor.isReadOnly());
    QCOMPARE(readBack(editor), QStringLiteral("Salut ") + text);
    // A fill of a read-only editor leaves it read-only: the keys change nothing.
    editor.setReadOnly(true);
    fill.show(text);
    QTest::keyClicks(&editor, QStringLiteral("x"));
    QVERIFY(!fill.busy());
    QVERIFY(editor.isReadOnly());
    QCOMPARE(readBack(editor), text);
}

QTEST_MAIN(BigTextTest)
#include "BigTextTest.moc"
