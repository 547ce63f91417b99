/*
 * Drives the picker from a running main window, with real files and the real clipboard. init()
 * writes two forums, starts the window and then the host, and waits for the index before a test
 * types a query. The tests open the picker with Ctrl+F or showPicker(), press Enter in its search
 * line, then read the clipboard, the files, the session or the notice. For pastes, a
 * RecordingTarget replaces the other program's window and notes what it receives in a PasteRecord
 * owned by the test. The clipboard outlives each test, so init() resets it to "before".
 */
#include "ui/PickerHost.h"
#include "Controls.h"
#include "WindowFixture.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Stands for the window the user typed in: what a paste found on the clipboard, and how it ended.
struct PasteRecord {
    // One entry for each paste, taken during the paste itself, before a restore can change the
    // clipboard.
    QStringList clipboardAtPaste;
    // How often the finder was asked for a target, whether or not a paste followed.
    int remembered = 0;
};

// Keeps a reference to the test's record, which must outlive it, and ends each paste with the
// outcome chosen at construction.
class RecordingTarget : public paste::Target {
public:
    RecordingTarget(PasteRecord& record, paste::Outcome outcome) : record_(record), outcome_(outcome) {}
    bool isOwnWindow() const override { return false; }
    paste::Outcome paste(int) override {
        record_.clipboardAtPaste.append(QGuiApplication::clipboard()->text());
        return outcome_;
    }

private:
    PasteRecord& record_;
    paste::Outcome outcome_;
};

} // namespace

// The picker in the program: opened from the main window, copying and opening through it.
class PickerHostTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ctrlFOpensThePickerOverEveryForum();
    void ctrlEnterSavesTheOpenTextThenOpensThePick();
    void enterCopiesTheOpenTextAsTheEditorHoldsIt();
    void everyCopyIsConfirmedInTheWindowForAWhile();
    void aPickAskedFromOutsideIsPastedThenTheClipboardComesBack();
    void whereNoPasteIsPossibleTheTextWaitsOnTheClipboard();
    void followsWhatOtherProgramsChangeInEveryForum();

private:
    void openPicker();
    // Looked up by object name on each call, so it gives null if the picker's search line is
    // renamed.
    QLineEdit* search() const { return host->picker().findChild<QLineEdit*>(QStringLiteral("PickerSearch")); }
    QLabel* confirmation() const { return notice(w->form()); }

    std::unique_ptr<WindowFixture> w;
    // Not owned here: the host is destroyed with the window that w holds, so it must not be
    // deleted or used after w.reset().
    PickerHost* host = nullptr;
};

void PickerHostTest::init() {
    // A known marker: finding it later means that nothing was copied, or that the clipboard was
    // restored.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    w = std::make_unique<WindowFixture>();
    w->makeForum(QStringLiteral("Aide"));
    w->makeForum(QStringLiteral("Jeux"));
    w->writeFile(QStringLiteral("Aide/Bienvenue.txt"), "Bonjour");
    w->writeFile(QStringLiteral("Jeux/Tournoi.txt"), "Samedi");
    w->writeFile(QStringLiteral("Jeux/Tournoi.court"), "Sam.");
    w->writeFile(QStringLiteral("Jeux/Tournoi.long"), "Samedi soir, inscriptions");
    w->writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(w->start(true));
    host = new PickerHost(pickerLinkOf(w->form()));
    // The spy has to exist before start(), or an early signal would be missed and the wait would
    // run out.
    QSignalSpy built(&host->index(), &picker::BackgroundIndex::updated);
    host->start();
    QVERIFY(built.wait(5000));
}

void PickerHostTest::cleanup() {
    w.reset(); // the host goes with its window
    host = nullptr;
}

void PickerHostTest::openPicker() {
    QTest::keyClick(&w->form(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(host->picker().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&host->picker()));
}

void PickerHostTest::ctrlFOpensThePickerOverEveryForum() {
    editor(w->form())->setFocus();
    openPicker();
    // This word stands only in Tournoi.long, so the right copy shows that texts of Jeux are
    // searched by content.
    QTest::keyClicks(search(), QStringLiteral("soir"));
    QTest::keyClick(search(), Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Samedi soir, inscriptions"));
    QVERIFY(!host->picker().isVisible());
}

void PickerHostTest::ctrlEnterSavesTheOpenTextThenOpensThePick() {
    w->clickCanned(QStringLiteral("Bienvenue"));
    w->setEditorText(QStringLiteral("Bonjour à tous"));
    openPicker();
    // One word matches the speech and the other its sub-category, which puts Tournoi.long ahead of
    // Tournoi.court.
    QTest::keyClicks(search(), QStringLiteral("tournoi long"));
    QTest::keyClick(search(), Qt::Key_Return, Qt::ControlModifier);

    // The edit was never saved by hand, so finding it in the file, as UTF-8, shows that opening
    // another text saved it first.
    QCOMPARE(w->readFile(QStringLiteral("Aide/Bienvenue.txt")), QString("Bonjour à tous").toUtf8());
    QCOMPARE(w->form().session().forum(), QStringLiteral("Jeux"));
    QCOMPARE(w->form().session().speech(), QStringLiteral("Tournoi"));
    QCOMPARE(w->form().session().shownSubcat(), QStringLiteral("long"));
    QCOMPARE(w->editorText(), QStringLiteral("Samedi soir, inscriptions"));
    QVERIFY(!host->picker().isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&w->form())); // the main window comes to the front
    // The other files of the forum it left and the one it opened are as they were.
    QCOMPARE(w->readFile(QStringLiteral("Jeux/Tournoi.court")), QByteArray("Sam."));

    // The save went into the index: the new words are found at once.
    openPicker();
    QTest::keyClicks(search(), QStringLiteral("tous"));
    QTest::keyClick(search(), Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Bonjour à tous"));
}

void PickerHostTest::enterCopiesTheOpenTextAsTheEditorHoldsIt() {
    w->clickCanned(QStringLiteral("Bienvenue"));
    w->setEditorText(QStringLiteral("Bonjour,\nnot saved yet"));
    openPicker();
    QTest::keyClicks(search(), QStringLiteral("bienvenue"));
    QTest::keyClick(search(), Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Bonjour,\nnot saved yet"));
    // Copying takes the editor's unsaved text but does not save it: the file keeps its old
    // content.
    QCOMPARE(w->readFile(QStringLiteral("Aide/Bienvenue.txt")), QByteArray("Bonjour"));
}

void PickerHostTest::everyCopyIsConfirmedInTheWindowForAWhile() {
    QVERIFY(confirmation());
    QVERIFY(!confirmation()->isVisible());
    openPicker();
    QTest::keyClicks(search(), QStringLiteral("tournoi court"));
    QTest::keyClick(search(), Qt::Key_Return);
    QVERIFY(confirmation()->isVisible());
    // The notice gives the text's title and its length: "Sam." has 4 characters, and "Bonjour"
    // below has 7.
    QCOMPARE(confirmation()->text(), QStringLiteral("en:CopieFaite Tournoi \u203A court 4"));
    // The notice goes away by itself; 8000 ms is only the longest this test waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(!confirmation()->isVisible(), 8000);

    // "Copier" in the window is confirmed the same way.
    w->clickCanned(QStringLiteral("Bienvenue"));
    QTest::mouseClick(copyButton(w->form()), Qt::LeftButton);
    QVERIFY(confirmation()->isVisible());
    QCOMPARE(confirmation()->text(), QStringLiteral("en:CopieFaite Bienvenue 7"));
}

void PickerHostTest::aPickAskedFromOutsideIsPastedThenTheClipboardComesBack() {
    PasteRecord record;
    host->setTargetFinder([&record] {
        ++record.remembered;
        return std::make_unique<RecordingTarget>(record, paste::Outcome::Pasted);
    });
    // Kept short so that the waits of 300 ms below surely reach past the moment a restore would be
    // due.
    host->setRestoreDelay(100);
    bool pasteWanted = true;
    // Captured by reference, so changing pasteWanted below takes effect at the next pick without
    // setting the function again.
    host->setPasteWanted([&pasteWanted] { return pasteWanted; });
    // Opens through showPicker(), the way in from outside the window, where Ctrl+F would leave the
    // target finder unasked.
    const auto pick = [this](const QString& query, Qt::KeyboardModifiers modifiers) {
        host->showPicker();
        QVERIFY(QTest::qWaitForWindowActive(&host->picker()));
        QTest::keyClicks(search(), query);
        QTest::keyClick(search(), Qt::Key_Return, modifiers);
    };

    pick(QStringLiteral("soir"), Qt::NoModifier);
    // The paste may come after the key press has returned, so the record is polled instead of read
    // once.
    QTRY_COMPARE(record.clipboardAtPaste, QStringList{QStringLiteral("Samedi soir, inscriptions")});
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    // Shift+Enter, and the setting turned off, copy only: the copy stays.
    pick(QStringLiteral("tournoi court"), Qt::ShiftModifier);
    pasteWanted = false;
    pick(QStringLiteral("bienvenue"), Qt::NoModifier);
    QTest::qWait(300);
    // Still the single paste of the first pick: neither of the two copies reached the target, and
    // the later one, "Bonjour", is left on the clipboard.
    QCOMPARE(record.clipboardAtPaste.size(), 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Bonjour"));

    // What the user copies before the restore is due stays.
    pasteWanted = true;
    pick(QStringLiteral("soir"), Qt::NoModifier);
    // Waiting for the second paste puts the user's copy after it but ahead of the restore, which
    // is the case to test.
    QTRY_COMPARE(record.clipboardAtPaste.size(), 2);
    QGuiApplication::clipboard()->setText(QStringLiteral("copied meanwhile"));
    QTest::qWait(300);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copied meanwhile"));

    // Ctrl+F in the main window: nothing to paste into, no window remembered.
    const int remembered = record.remembered;
    w->form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w->form()));
    openPicker();
    QTest::keyClicks(search(), QStringLiteral("soir"));
    QTest::keyClick(search(), Qt::Key_Return);
    QTest::qWait(300);
    QCOMPARE(record.remembered, remembered);
    QCOMPARE(record.clipboardAtPaste.size(), 2);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Samedi soir, inscriptions"));
}

void PickerHostTest::whereNoPasteIsPossibleTheTextWaitsOnTheClipboard() {
    PasteRecord record;
    // The target is found but refuses the paste, so the copied text is all the user has.
    host->setTargetFinder(
        [&record] { return std::make_unique<RecordingTarget>(record, paste::Outcome::NoWay); });
    host->setRestoreDelay(100);
    host->showPicker();
    QVERIFY(QTest::qWaitForWindowActive(&host->picker()));
    QTest::keyClicks(search(), QStringLiteral("soir"));
    QTest::keyClick(search(), Qt::Key_Return);
    QTRY_COMPARE(confirmation()->text(), QStringLiteral("en:CollerCtrlV"));
    // Past the restore delay the text must still be there: putting "before" back would take away
    // what the user is told to paste.
    QTest::qWait(300);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Samedi soir, inscriptions"));
}

// A sync engine brings texts into forums the window does not show: a new forum, a text replaced by a
// rename over it, a text deleted. The next opening of the picker finds what came and no longer offers
// what went.
void PickerHostTest::followsWhatOtherProgramsChangeInEveryForum() {
    w->makeForum(QStringLiteral("Cuisine"));
    w->writeFile(QStringLiteral("Cuisine/Recette.txt"), "Tarte aux pommes");
    // The new content is written under another name first, so Tournoi.court changes in one step,
    // as a sync engine does it.
    w->writeFile(QStringLiteral("Jeux/.syncthing.Tournoi.court.tmp"), "Dimanche matin");
    // QFile::rename does not overwrite an existing file; when it refuses, the old text is removed
    // and the rename tried again.
    QVERIFY(QFile::rename(w->root() + QStringLiteral("Jeux/.syncthing.Tournoi.court.tmp"),
                          w->root() + QStringLiteral("Jeux/Tournoi.court")) ||
            (QFile::remove(w->root() + QStringLiteral("Jeux/Tournoi.court")) &&
             QFile::rename(w->root() + QStringLiteral("Jeux/.syncthing.Tournoi.court.tmp"),
                           w->root() + QStringLiteral("Jeux/Tournoi.court"))));
    QVERIFY(QFile::remove(w->root() + QStringLiteral("Jeux/Tournoi.long")));

    const struct {
        const char* query;
        QString copied; // what Enter copies; "before" when nothing is offered
    } cases[] = {{"pommes", QStringLiteral("Tarte aux pommes")},
                 {"dimanche", QStringLiteral("Dimanche matin")},
                 {"inscriptions", QStringLiteral("before")}};
    // Each round starts again from "before", so a query without a result cannot pass on the copy
    // of the round before it.
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        host->showPicker();
        QVERIFY(QTest::qWaitForWindowActive(&host->picker()));
        QTest::keyClicks(search(), QLatin1String(c.query));
        QTest::keyClick(search(), Qt::Key_Return);
        QCOMPARE(QGuiApplication::clipboard()->text(), c.copied);
        // Enter without a result leaves the picker open; hiding it makes the next round a new
        // opening, which is when changes must be seen.
        host->picker().hide();
    }
}

QTEST_MAIN(PickerHostTest)
#include "PickerHostTest.moc"
