/*
 * Presses the preview button of a window opened by OpenWindow and checks three things against each
 * other: the bytes of test.html, the files passed on for opening (w.dialogs.openedFiles) and the
 * messages shown (w.dialogs.messages). init() makes one temporary folder current and cleanup()
 * restores the former one, so the tests share that folder and each must leave it without a
 * test.html. Tests that make another folder current go back to the shared one at their end. The
 * removal checks show the form, close it and then look at the disk.
 */
#include "Controls.h"
#include "FullDisk.h"
#include "OpenWindow.h"
#include "Platform.h"
#include "ui/DropDownCombo.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

// The preview button: the page written into the current folder from the editor's text, handed to the
// browser, the failures in words, what stands in the page's place left alone, and the removal at
// close of the page this run wrote, and of no other file.
class PreviewButtonTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageFromTheEditorIsOpened();
    void captionsOfCodeAndQuoteComeFromTheButtons();
    void browserThatCannotStartIsReported();
    void linksInThePagesPlaceAreReplacedNotFollowed_data();
    void linksInThePagesPlaceAreReplacedNotFollowed();
    void aFolderOrAPipeInThePagesPlaceIsRefused_data();
    void aFolderOrAPipeInThePagesPlaceIsRefused();
    void aPageThatCannotBeWrittenIsReportedAndTheLastOneStays();
    void aFolderThatCannotBeWrittenSendsThePageHome();
    void onlyThePageThisRunWroteIsRemovedAtClose_data();
    void onlyThePageThisRunWroteIsRemovedAtClose();

private:
    QString previousDir_;
    // One folder for the whole run, not one per test: whatever a test leaves here is still there
    // for the next.
    QTemporaryDir workDir_;
    QByteArray page() const;
};

namespace {

// The exact bytes every page starts with. The pages are compared whole, so a change to the page's
// template, even of a space or the tab, has to be repeated here.
const QByteArray head =
    "  <!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">"
    "<head> <meta content=\"text/html; charset=ISO-8859-1\" http-equiv=\"content-type\" />"
    "<style type=\"text/css\">  body{font-family: Verdana, Arial, Helvetica, sans-serif;\t"
    "font-size: 12px; };</style> <title>Parlokeeper</title></head><body>";

} // namespace

void PreviewButtonTest::init() {
    // The page goes to the process's current folder, whatever folder the store is in.
    previousDir_ = QDir::currentPath();
    // When this fails, Qt Test skips the test function, so no page is written into the folder the
    // run was started from.
    QVERIFY(QDir::setCurrent(workDir_.path()));
}

void PreviewButtonTest::cleanup() {
    // Also runs after a failed test. It removes a file or a link but not a folder, and a missing
    // page is no error.
    QFile::remove(workDir_.filePath(QStringLiteral("test.html")));
    QDir::setCurrent(previousDir_);
}

// Reads from workDir_ and not from the current folder, so it does not see pages written elsewhere.
// The placeholder tells a page that is missing from one that is empty.
QByteArray PreviewButtonTest::page() const {
    QFile file(workDir_.filePath(QStringLiteral("test.html")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no page>");
}

void PreviewButtonTest::pageFromTheEditorIsOpened() {
    OpenWindow w({{QStringLiteral("Bienvenue"), QStringLiteral("unused")}});
    w.clickCanned(QStringLiteral("Bienvenue"));
    // One text for four rules: tags match in either letter case ([B] closed by [/b]), é becomes
    // the single byte E9 that the page's ISO-8859-1 charset calls for, a line end becomes <br>
    // with CR LF, and HTML typed by the user passes through unescaped.
    const QString text = QStringLiteral("[B]Hello[/b] caf\u00e9\nWorld <i>&</i>");
    editor(w.form())->setPlainText(text);
    QTest::mouseClick(previewButton(w.form()), Qt::LeftButton);

    QCOMPARE(page(), head + "<b>Hello</b> caf\xe9<br>\r\nWorld <i>&</i><br>\r\n</body></html>");
    QCOMPARE(w.dialogs.openedFiles,
             QStringList{QDir(workDir_.path()).absoluteFilePath(QStringLiteral("test.html"))});
    QCOMPARE(w.dialogs.messages, QStringList());
    // Neither the editor nor the store changed.
    QCOMPARE(editor(w.form())->toPlainText(), text);
    QCOMPARE(w.readSpeech(QStringLiteral("Bienvenue")), QStringLiteral("unused"));

    // With nothing open the page shows the empty editor; each click rebuilds it.
    editor(w.form())->clear();
    QTest::mouseClick(previewButton(w.form()), Qt::LeftButton);
    // An empty editor still counts as one line, hence the lone <br>.
    QCOMPARE(page(), head + "<br>\r\n</body></html>");
    QCOMPARE(w.dialogs.openedFiles.size(), 2);
}

void PreviewButtonTest::captionsOfCodeAndQuoteComeFromTheButtons() {
    OpenWindow w({{QStringLiteral("Bienvenue"), QString()}});
    // Must come before the click: the captions expected below carry the prefix "en:" of the
    // language chosen here.
    QVERIFY(chooseInBox(languageBox(w.form()), QStringLiteral("English")));
    editor(w.form())->setPlainText(QStringLiteral("[quote]hi[/quote][code]x[/code]"));
    QTest::mouseClick(previewButton(w.form()), Qt::LeftButton);

    // The two blocks follow each other without a line break; the single <br> ends the editor's
    // only line.
    QCOMPARE(page(),
             head + "<div style=\"background : #bcd0ed;\"><strong>en:Citation</strong></div>"
                    "<div style=\"padding: 7px; border:2px dotted #CCCCCC;\">hi</div>"
                    "<div style=\"background : #CCCCCC;\"><strong>en:Code</strong></div>"
                    "<div style=\"padding: 7px; border:2px dotted #CCCCCC;\">x</div><br>\r\n</body></html>");
}

void PreviewButtonTest::browserThatCannotStartIsReported() {
    OpenWindow w;
    // The attempt to open is still recorded, so the path in the message can be compared with the
    // path that was tried. The page itself stays on the disk.
    w.dialogs.openSucceeds = false;
    QTest::mouseClick(previewButton(w.form()), Qt::LeftButton);
    QCOMPARE(w.dialogs.openedFiles.size(), 1);
    QCOMPARE(w.dialogs.messages.size(), 1);
    QVERIFY(w.dialogs.messages.first().contains(QDir::toNativeSeparators(w.dialogs.openedFiles.first())));
    QCOMPARE(page(), head + "<br>\r\n</body></html>");
}

namespace {

// Fails the test run instead of hanging it: a preview that waits on a pipe would never return.
class Watchdog {
public:
    explicit Watchdog(int ms) {
        // Started in the body, when the mutex, the condition and the flag are already built; the
        // thread uses all three.
        thread_ = std::thread([this, ms] {
            std::unique_lock lock(mutex_);
            // The predicate covers a notification sent before the wait begins as well as a
            // spurious wake-up. The result is false only if finished_ is still unset when the time
            // is up.
            if (!done_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return finished_; })) {
                std::fprintf(stderr, "FAIL: still waiting after %d ms\n", ms);
                // Ends the process without running destructors, since the main thread may be stuck
                // in a blocking call and could not unwind.
                std::_Exit(1);
            }
        });
    }
    ~Watchdog() {
        {
            // Setting the flag under the lock keeps the change from slipping in between the
            // thread's check and its wait. The inner block frees the lock before join(), because
            // the thread needs it to wake up and finish.
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Opening with WriteOnly empties an existing file first, so a shorter text leaves no tail of the
// old one.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void preview(OpenWindow& w, const QString& text) {
    editor(w.form())->setPlainText(text);
    QTest::mouseClick(previewButton(w.form()), Qt::LeftButton);
}

} // namespace

void PreviewButtonTest::linksInThePagesPlaceAreReplacedNotFollowed_data() {
    QTest::addColumn<QString>("link");
    QTest::newRow("symbolic link to a file of the user's") << "symbolic";
    // Writing through this link would create its target, so the test checks that the target still
    // does not exist.
    QTest::newRow("dangling symbolic link") << "dangling";
    // Both names share one file, so writing into it in place would change the user's text.
    // isSymLink() cannot show that; the comparison of the target's content does.
    QTest::newRow("hard link to a file of the user's") << "hard";
}

void PreviewButtonTest::linksInThePagesPlaceAreReplacedNotFollowed() {
    QFETCH(QString, link);
    if (link != QLatin1String("hard") && testplatform::windows)
        QSKIP(testplatform::noSymlinks);
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("bashrc"));
    const QString pagePath = workDir_.filePath(QStringLiteral("test.html"));
    const QByteArray targetText = "export PATH=$HOME/bin:$PATH\n";
    if (link != QLatin1String("dangling"))
        QVERIFY(writeFile(target, targetText));
    // With an error code a link that cannot be made fails the test with the system's reason
    // instead of throwing.
    std::error_code error;
    if (link == QLatin1String("hard"))
        std::filesystem::create_hard_link(target.toStdString(), pagePath.toStdString(), error);
    else
        std::filesystem::create_symlink(target.toStdString(), pagePath.toStdString(), error);
    QVERIFY2(!error, error.message().c_str());

    OpenWindow w;
    preview(w, QStringLiteral("page"));
    QCOMPARE(page(), head + "page<br>\r\n</body></html>");
    QVERIFY(!QFileInfo(pagePath).isSymLink());
    if (link == QLatin1String("dangling"))
        QVERIFY(!QFileInfo::exists(target));
    else
        QCOMPARE(contentOf(target), targetText);
    QCOMPARE(w.dialogs.messages, QStringList());

    // The page is the program's own now: it goes at close, the file it stood for stays.
    w.form().show();
    QVERIFY(w.form().close());
    QVERIFY(!QFileInfo::exists(pagePath));
    if (link != QLatin1String("dangling"))
        QCOMPARE(contentOf(target), targetText);
}

void PreviewButtonTest::aFolderOrAPipeInThePagesPlaceIsRefused_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("a folder") << "folder";
    if (!testplatform::windows)
        QTest::newRow("a named pipe") << "pipe";
}

void PreviewButtonTest::aFolderOrAPipeInThePagesPlaceIsRefused() {
    QFETCH(QString, what);
    const QString pagePath = workDir_.filePath(QStringLiteral("test.html"));
#ifndef Q_OS_WIN
    if (what == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(pagePath).constData(), 0600), 0);
#endif
    if (what == QLatin1String("folder"))
        QVERIFY(QDir(workDir_.path()).mkdir(QStringLiteral("test.html")));
    OpenWindow w;
    {
        // Opening a pipe for writing can block until somebody reads from it, and nobody does here.
        // The block ends the watch right after the click, so the checks below are not timed.
        const Watchdog watchdog(5000);
        preview(w, QStringLiteral("text"));
    }
    QCOMPARE(w.dialogs.openedFiles, QStringList());
    QCOMPARE(w.dialogs.messages.size(), 1);
    const QString message = w.dialogs.messages.first();
    QVERIFY2(message.contains(QLatin1String("ApercuPasFichier")) &&
                 message.endsWith(testplatform::native(
                     QDir(workDir_.path()).absoluteFilePath(QStringLiteral("test.html")))),
             qPrintable(message));
    // Nothing was written beside it, and it is still there after the close.
    w.form().show();
    QVERIFY(w.form().close());
    // System is needed for the pipe to be listed at all, and Hidden brings out a leftover file
    // whose name starts with a dot.
    QCOMPARE(QDir(workDir_.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("test.html")});
    const QFileInfo info(pagePath);
    QVERIFY(what == QLatin1String("folder") ? info.isDir() : !info.isFile() && info.exists());
    // One of the two calls fails harmlessly, depending on the row. cleanup() could not remove the
    // folder, which would then stand in the way of the next test's page.
    QFile::remove(pagePath);
    QDir(workDir_.path()).rmdir(QStringLiteral("test.html"));
}

void PreviewButtonTest::aPageThatCannotBeWrittenIsReportedAndTheLastOneStays() {
    FullDisk disk;
    if (!disk.mounted())
        QSKIP(qPrintable(disk.whyNot()));
    QVERIFY(QDir::setCurrent(disk.path(QString())));
    OpenWindow w;
    preview(w, QStringLiteral("first"));
    QCOMPARE(w.dialogs.messages, QStringList());
    // Filled only after the first preview, so that there is a whole page to lose.
    QVERIFY(disk.fill() > 0);
    // 64 * 1024 gives 65536 characters, far more than the first page held.
    preview(w, QString(64 * 1024, QLatin1Char('x')));

    // Still the one file of the first preview: a page that failed to be written is not opened.
    QCOMPARE(w.dialogs.openedFiles.size(), 1);
    QCOMPARE(w.dialogs.messages.size(), 1);
    QVERIFY2(w.dialogs.messages.first().contains(QStringLiteral(":ApercuNonEcrit ") +
                                                 disk.path(QStringLiteral("test.html"))) &&
                 w.dialogs.messages.first().endsWith(QStringLiteral("No space left on device")),
             qPrintable(w.dialogs.messages.first()));
    // The page of the first preview is whole, and no half-written file is left beside it.
    QCOMPARE(disk.read(QStringLiteral("test.html")), head + "first<br>\r\n</body></html>");
    QCOMPARE(disk.entries(), QStringList{QStringLiteral("test.html")});
    disk.freeUp();
    w.form().show();
    QVERIFY(w.form().close());
    QCOMPARE(disk.entries(), QStringList());
    // Leaves the disk before its object is destroyed at the return, since a file system is busy
    // while it holds a process's current folder.
    QVERIFY(QDir::setCurrent(workDir_.path()));
}

// Started in a folder where no file can be made (Program Files for a standard user; /proc, which not
// even root may write), the page goes to the home folder, with nothing said; the close removes it.
void PreviewButtonTest::aFolderThatCannotBeWrittenSendsThePageHome() {
    PK_QSKIP_ON_WINDOWS("Windows under Wine: no folder there refuses a new file to this user");
    QVERIFY(QDir::setCurrent(QStringLiteral("/proc")));
    OpenWindow w;
    const QString home = QDir::homePath() + QStringLiteral("/test.html");
    // Stops before the preview if the home folder already has a test.html, which might be the
    // user's own.
    QVERIFY(!QFileInfo::exists(home));
    preview(w, QStringLiteral("chez moi"));
    QCOMPARE(w.dialogs.messages, QStringList());
    QCOMPARE(w.dialogs.openedFiles, QStringList{home});
    QFile file(home);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), head + "chez moi<br>\r\n</body></html>");
    file.close();
    w.form().show();
    QVERIFY(w.form().close());
    QVERIFY(!QFileInfo::exists(home));
    QVERIFY(QDir::setCurrent(workDir_.path()));
}

void PreviewButtonTest::onlyThePageThisRunWroteIsRemovedAtClose_data() {
    QTest::addColumn<bool>("previewed");
    QTest::addColumn<QByteArray>("rewrittenTo"); // what another program writes after the preview
    QTest::addColumn<bool>("removed");
    // The user's page is there at the start of every row, so here the preview has replaced it and
    // the close removes the replacement.
    QTest::newRow("the preview's page") << true << QByteArray() << true;
    QTest::newRow("a page of the user's, no preview") << false << QByteArray() << false;
    // The path is still the one previewed, so the path alone must not decide the removal.
    QTest::newRow("the page rewritten by another program") << true << QByteArray("<p>mine</p>") << false;
}

void PreviewButtonTest::onlyThePageThisRunWroteIsRemovedAtClose() {
    QFETCH(bool, previewed);
    QFETCH(QByteArray, rewrittenTo);
    QFETCH(bool, removed);
    const QString pagePath = workDir_.filePath(QStringLiteral("test.html"));
    const QByteArray users = "<p>the user's own page</p>";
    QVERIFY(writeFile(pagePath, users));
    OpenWindow w;
    if (previewed)
        preview(w, QStringLiteral("text"));
    // An empty value means that nobody rewrote the page.
    if (!rewrittenTo.isEmpty())
        QVERIFY(writeFile(pagePath, rewrittenTo));
    w.form().show();
    QVERIFY(w.form().close());
    QCOMPARE(QFileInfo::exists(pagePath), !removed);
    // The row without a preview expects the user's page back, the rewritten one "<p>mine</p>".
    if (!removed)
        QCOMPARE(contentOf(pagePath), rewrittenTo.isEmpty() ? users : rewrittenTo);
}

QTEST_MAIN(PreviewButtonTest)
#include "PreviewButtonTest.moc"
