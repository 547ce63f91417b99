#include "Controls.h"
#include "WindowFixture.h"
#include "store/TextFile.h"
#include "ui/AsideWork.h"
#include "ui/EditorFill.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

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
    void longSaveRunsAsideAndLeavesTheRightBytes();
    void closeDuringALongSaveWaitsForIt();
    void failedLongSaveKeepsTheTextAndTheFile();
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

// A text long enough to be read and saved aside (above aside::kCaptureFrom characters), with letters
// outside the BMP and no-break spaces.
QString veryLongText() {
    QString line = QStringLiteral("Réponse très longue \U0001F600 avec\u00A0espaces, ligne %1.\n");
    QString text;
    text.reserve(aside::kCaptureFrom + 100000);
    for (int k = 0; text.size() <= aside::kCaptureFrom + 1000; ++k)
        text += line.arg(k);
    return text;
}

QByteArray onDisk(const QString& text) {
    store::TextEncoding encoding = store::TextEncoding::Utf8;
    return store::encodeText(text, encoding);
}

// Opens Aide/Long.txt, holding `text`, whole in the editor of a started window.
QPlainTextEdit* openLong(WindowFixture& f, const QString& text) {
    f.writeFile(QStringLiteral("Aide/Long.txt"), onDisk(text));
    f.writeFile(QStringLiteral("Aide/Court.txt"), "court");
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    if (!f.start(true))
        return nullptr;
    f.clickCanned(QStringLiteral("Long"));
    auto* editor = control<QPlainTextEdit>(f.form(), "Canned2");
    QElapsedTimer clock;
    clock.start();
    while (editor->isReadOnly() && clock.elapsed() < 120000)
        QCoreApplication::processEvents();
    return editor;
}

void pressSave(MainWindow& form) {
    emit control<QShortcut>(form, "SaveShortcut")->activated();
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
    // Read a piece at a time, as a long text is, it comes back the same.
    QCOMPARE(aside::capture(*editor.document()), readBack(editor));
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

// A long text's save runs aside: the window's event loop turns meanwhile (a timer fires), the file then
// holds the edited text's bytes, and the editor goes on taking keys and saving them.
void BigTextTest::longSaveRunsAsideAndLeavesTheRightBytes() {
    WindowFixture f;
    const QString text = veryLongText();
    QPlainTextEdit* editor = openLong(f, text);
    QVERIFY(editor && !editor->isReadOnly());
    QCOMPARE(f.editorText(), text);
    QTextCursor(editor->document()).insertText(QStringLiteral("Début. "));
    int turns = 0;
    QTimer probe;
    probe.setInterval(1);
    connect(&probe, &QTimer::timeout, [&] { turns += f.form().isSaving() ? 1 : 0; });
    probe.start();
    pressSave(f.form());
    probe.stop();
    QVERIFY(!f.form().isSaving());
    QVERIFY(turns > 0);
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(f.readFile(QStringLiteral("Aide/Long.txt")) == onDisk(QStringLiteral("Début. ") + text));

    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral("Fin"));
    QVERIFY(f.editorText().endsWith(QStringLiteral("Fin")));
    f.clickCanned(QStringLiteral("Court"));
    QVERIFY(f.readFile(QStringLiteral("Aide/Long.txt")) == onDisk(QStringLiteral("Début. ") + text + "Fin"));
    QCOMPARE(f.editorText(), QStringLiteral("court"));
}

// The window closed while a long text is being saved: the close waits for the save, then goes on.
void BigTextTest::closeDuringALongSaveWaitsForIt() {
    WindowFixture f;
    const QString text = veryLongText();
    QPlainTextEdit* editor = openLong(f, text);
    QVERIFY(editor && !editor->isReadOnly());
    QTextCursor(editor->document()).insertText(QStringLiteral("Édité. "));
    bool closedDuringTheSave = true;
    QTimer::singleShot(0, &f.form(), [&] {
        QVERIFY(f.form().isSaving());
        closedDuringTheSave = f.form().close();
        QVERIFY(f.form().isVisible());
    });
    pressSave(f.form());
    QVERIFY(!closedDuringTheSave);
    QVERIFY(f.readFile(QStringLiteral("Aide/Long.txt")) == onDisk(QStringLiteral("Édité. ") + text));
    QTRY_VERIFY(!f.form().isVisible());
    QVERIFY(f.dialogs.messages.isEmpty());
}

// A long save that fails tells why as any failed save does; the edited text stays in the editor and the
// file keeps its old bytes.
void BigTextTest::failedLongSaveKeepsTheTextAndTheFile() {
    WindowFixture f;
    const QString text = veryLongText();
    QPlainTextEdit* editor = openLong(f, text);
    QVERIFY(editor && !editor->isReadOnly());
    const QByteArray before = f.readFile(QStringLiteral("Aide/Long.txt"));
    QTextCursor(editor->document()).insertText(QStringLiteral("Perdu ? "));
    store::setWriteFaultHook([](const QString&, store::WriteStep step) -> std::optional<QString> {
        if (step == store::WriteStep::Flush)
            return QStringLiteral("Disque plein");
        return std::nullopt;
    });
    f.dialogs.answerMessage(CancelButton); // keep editing
    f.clickCanned(QStringLiteral("Court"));
    store::setWriteFaultHook({});
    QCOMPARE(f.dialogs.requests.size(), 1);
    QVERIFY(f.dialogs.requests.first().text.contains(QStringLiteral("Disque plein")));
    QVERIFY(f.readFile(QStringLiteral("Aide/Long.txt")) == before);
    QCOMPARE(f.editorText(), QStringLiteral("Perdu ? ") + text);
    QCOMPARE(f.form().session().speech(), QStringLiteral("Long"));
}

QTEST_MAIN(BigTextTest)
#include "BigTextTest.moc"
