/*
 * Clicks the button named P and compares the page it writes, byte for byte, with the expected
 * HTML. init moves the process into a temporary folder, where the page appears as test.html, and
 * cleanup moves it back. The dialogs stand in for the browser: they record the files to open and
 * the messages shown, and can be told to fail. The folder is shared by all the tests, so none may
 * leave anything in it.
 */
#include "Controls.h"
#include "OpenWindow.h"
#include "ui/DropDownCombo.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The preview button: the page written into the current folder from the editor's text, handed to the
// browser, the failures in words, and the page's removal at close.
class PreviewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageFromTheEditorIsOpened();
    void captionsOfCodeAndQuoteComeFromTheButtons();
    void unwritablePageIsReported();
    void browserThatCannotStartIsReported();
    void pageIsRemovedAtClose();

private:
    // The current folder belongs to the whole process, so it is kept here and restored after each
    // test.
    QString previousDir_;
    QTemporaryDir workDir_;
    QByteArray page() const;
};

namespace {

// The start that every page shares, down to the spaces and the tab. A change to the page's header
// or style has to be repeated here.
const QByteArray head =
    "  <!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">"
    "<head> <meta content=\"text/html; charset=ISO-8859-1\" http-equiv=\"content-type\" />"
    "<style type=\"text/css\">  body{font-family: Verdana, Arial, Helvetica, sans-serif;\t"
    "font-size: 12px; };</style> <title>Parlokeeper</title></head><body>";

} // namespace

void PreviewTest::init() {
    // The page goes to the process's current folder, whatever folder the store is in.
    previousDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir_.path()));
}

// The page may be missing, and a failed removal is then harmless. Going back also frees the
// temporary folder, which Windows will not delete while it is the current one.
void PreviewTest::cleanup() {
    QFile::remove(workDir_.filePath(QStringLiteral("test.html")));
    QDir::setCurrent(previousDir_);
}

QByteArray PreviewTest::page() const {
    QFile file(workDir_.filePath(QStringLiteral("test.html")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no page>");
}

void PreviewTest::pageFromTheEditorIsOpened() {
    OpenWindow w({{QStringLiteral("Bienvenue"), QStringLiteral("unused")}});
    w.clickCanned(QStringLiteral("Bienvenue"));
    const QString text = QStringLiteral("[B]Hello[/b] caf\u00e9\nWorld <i>&</i>");
    control<QPlainTextEdit>(w.form(), "Canned2")->setPlainText(text);
    QTest::mouseClick(control<QPushButton>(w.form(), "P"), Qt::LeftButton);

    // Tags match in either case, so [B]...[/b] becomes <b>...</b>. Each line, the last included,
    // ends in "<br>\r\n", the é is the single byte E9 that fits the declared ISO-8859-1, and HTML
    // typed by the user stays as it is.
    QCOMPARE(page(), head + "<b>Hello</b> caf\xe9<br>\r\nWorld <i>&</i><br>\r\n</body></html>");
    QCOMPARE(w.dialogs.openedFiles,
             QStringList{QDir(workDir_.path()).absoluteFilePath(QStringLiteral("test.html"))});
    QCOMPARE(w.dialogs.messages, QStringList());
    // Neither the editor nor the store changed.
    QCOMPARE(control<QPlainTextEdit>(w.form(), "Canned2")->toPlainText(), text);
    QCOMPARE(w.readSpeech(QStringLiteral("Bienvenue")), QStringLiteral("unused"));

    // With nothing open the page shows the empty editor; each click rebuilds it.
    control<QPlainTextEdit>(w.form(), "Canned2")->clear();
    QTest::mouseClick(control<QPushButton>(w.form(), "P"), Qt::LeftButton);
    // An empty text still counts as one line, hence the single "<br>".
    QCOMPARE(page(), head + "<br>\r\n</body></html>");
    QCOMPARE(w.dialogs.openedFiles.size(), 2);
}

void PreviewTest::captionsOfCodeAndQuoteComeFromTheButtons() {
    OpenWindow w({{QStringLiteral("Bienvenue"), QString()}});
    // The language is switched before the click so that the captions can be told apart: "en:" in
    // the page shows that they follow the interface language and are not fixed words.
    QVERIFY(chooseInBox(w.form(), "Langue2", QStringLiteral("English")));
    control<QPlainTextEdit>(w.form(), "Canned2")
        ->setPlainText(QStringLiteral("[quote]hi[/quote][code]x[/code]"));
    QTest::mouseClick(control<QPushButton>(w.form(), "P"), Qt::LeftButton);

    QCOMPARE(page(),
             head + "<div style=\"background : #bcd0ed;\"><strong>en:Citation</strong></div>"
                    "<div style=\"padding: 7px; border:2px dotted #CCCCCC;\">hi</div>"
                    "<div style=\"background : #CCCCCC;\"><strong>en:Code</strong></div>"
                    "<div style=\"padding: 7px; border:2px dotted #CCCCCC;\">x</div><br>\r\n</body></html>");
}

void PreviewTest::unwritablePageIsReported() {
    // A folder in the page's place: the page cannot be written, and the browser is not started.
    QVERIFY(QDir(workDir_.path()).mkdir(QStringLiteral("test.html")));
    OpenWindow w;
    control<QPlainTextEdit>(w.form(), "Canned2")->setPlainText(QStringLiteral("text"));
    QTest::mouseClick(control<QPushButton>(w.form(), "P"), Qt::LeftButton);

    QCOMPARE(w.dialogs.openedFiles, QStringList());
    QCOMPARE(w.dialogs.messages.size(), 1);
    // Only the start of the message is compared, up to the full path; what follows it is left
    // open.
    QVERIFY2(w.dialogs.messages.first().startsWith(
                 QStringLiteral("Impossible d'écrire le fichier \"") +
                 QDir(workDir_.path()).absoluteFilePath(QStringLiteral("test.html"))),
             qPrintable(w.dialogs.messages.first()));
    // cleanup removes only a file, so the folder has to go here, or the next test could not write
    // its page.
    QVERIFY(QDir(workDir_.path()).rmdir(QStringLiteral("test.html")));
}

void PreviewTest::browserThatCannotStartIsReported() {
    OpenWindow w;
    // The attempt is still recorded, so openedFiles holds one entry although nothing opened. The
    // page stays on disk, and the message gives its path with the system's own separators.
    w.dialogs.openSucceeds = false;
    QTest::mouseClick(control<QPushButton>(w.form(), "P"), Qt::LeftButton);
    QCOMPARE(w.dialogs.openedFiles.size(), 1);
    QCOMPARE(w.dialogs.messages.size(), 1);
    QVERIFY(w.dialogs.messages.first().contains(QDir::toNativeSeparators(w.dialogs.openedFiles.first())));
    QCOMPARE(page(), head + "<br>\r\n</body></html>");
}

void PreviewTest::pageIsRemovedAtClose() {
    OpenWindow w;
    QTest::mouseClick(control<QPushButton>(w.form(), "P"), Qt::LeftButton);
    QVERIFY(QFile::exists(workDir_.filePath(QStringLiteral("test.html"))));
    w.form().show();
    // close() returns true only if the window accepts it. The page must be gone at once, while the
    // window object still exists.
    QVERIFY(w.form().close());
    QVERIFY(!QFile::exists(workDir_.filePath(QStringLiteral("test.html"))));
}

QTEST_MAIN(PreviewTest)
#include "PreviewButtonTest.moc"
