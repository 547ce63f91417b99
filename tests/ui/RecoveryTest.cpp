#include "Controls.h"
#include "OpenWindow.h"
#include "Platform.h"
#include "Watchdog.h"
#include "session/RecoveryJournal.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

// The recovery journal: unsaved text kept aside while the user types, after a failed close and across
// a crash, and offered back at the next start without ever overwriting a file changed meanwhile.
class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void unsavedTextGoesToTheJournalUntilSaved();
    void droppedTextLeavesTheJournal();
    void closeAfterAFailedSaveKeepsTheTextUntilTheNextStart();
    void closeStaysOpenWhileTheTextCanGoNowhere();
    void journalThatCannotBeWrittenIsToldOnce();
    void restoreOffer_data();
    void restoreOffer();
    void killedProcessLeavesTheTextForTheNextStart();
    void entriesLinkedToAFifoOrADeviceArePassedOver();
    void restoreShowsTheForumOfItsExactName();

private:
    static QList<RecoveryEntry> journalEntries(const WindowFixture& f);
    // Edits `speech` (or its sub-category) in a fresh window until the journal holds the text, then
    // leaves the window without closing it, as a crash would.
    static void crashWhileEditing(WindowFixture& f, const QString& speech, const QString& text,
                                  const QString& subcat = {});
};

QList<RecoveryEntry> RecoveryTest::journalEntries(const WindowFixture& f) {
    QList<RecoveryEntry> entries;
    const QDir dir(f.paths().recoveryDir);
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        RecoveryEntry entry;
        if (file.open(QIODevice::ReadOnly) && RecoveryJournal::fromJson(file.readAll(), entry))
            entries << entry;
    }
    return entries;
}

void RecoveryTest::crashWhileEditing(WindowFixture& f, const QString& speech, const QString& text,
                                     const QString& subcat) {
    QVERIFY(f.start());
    f.form().setJournalDelay(20);
    f.clickCanned(speech);
    if (!subcat.isEmpty()) {
        const int row = subcatBox(f.form())->findText(subcat);
        QVERIFY(row >= 0);
        emit subcatBox(f.form())->activated(row);
    }
    f.setEditorText(text);
    QTRY_COMPARE(journalEntries(f).size(), 1);
}

void RecoveryTest::unsavedTextGoesToTheJournalUntilSaved() {
    OpenWindow w(
        {{QStringLiteral("Accueil"), QStringLiteral("Bonjour")}, {QStringLiteral("Regles"), "Soyez"}});
    w.form().setJournalDelay(50);
    w.clickCanned(QStringLiteral("Accueil"));
    // Viewing alone writes nothing, not even to the journal.
    QTest::qWait(150);
    QVERIFY(journalEntries(w).isEmpty());

    editor(w.form())->insertPlainText(QStringLiteral("Hé, "));
    QVERIFY(journalEntries(w).isEmpty()); // not at the keystroke: after a pause
    QTRY_COMPARE(journalEntries(w).size(), 1);
    const RecoveryEntry entry = journalEntries(w).first();
    QCOMPARE(entry.forum, QStringLiteral("Aide"));
    QCOMPARE(entry.speech, QStringLiteral("Accueil"));
    QVERIFY(entry.subcat.isEmpty());
    QCOMPARE(QDir::fromNativeSeparators(entry.path), w.root() + QStringLiteral("Aide/Accueil.txt"));
    QCOMPARE(entry.encoding, store::TextEncoding::Utf8);
    QCOMPARE(entry.text, QStringLiteral("Hé, Bonjour"));
    QVERIFY(qAbs(entry.written.secsTo(QDateTime::currentDateTimeUtc())) < 60);
    QCOMPARE(w.readSpeech(QStringLiteral("Accueil")), QStringLiteral("Bonjour"));

    // The save point that writes the text clears the journal.
    w.clickCanned(QStringLiteral("Regles"));
    QCOMPARE(w.readSpeech(QStringLiteral("Accueil")), QStringLiteral("Hé, Bonjour"));
    QVERIFY(journalEntries(w).isEmpty());
    QVERIFY(w.dialogs.messages.isEmpty());
}

void RecoveryTest::droppedTextLeavesTheJournal() {
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("Bonjour")}});
    w.form().setJournalDelay(20);
    w.clickCanned(QStringLiteral("Accueil"));
    w.setEditorText(QStringLiteral("brouillon"));
    QTRY_COMPARE(journalEntries(w).size(), 1);
    // Ctrl+O drops the edits on purpose.
    QTest::keyClick(editor(w.form()), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.editorText(), QStringLiteral("Bonjour"));
    QVERIFY(journalEntries(w).isEmpty());
    // Typing the file's text back is no unsaved text either.
    w.setEditorText(QStringLiteral("brouillon"));
    QTRY_COMPARE(journalEntries(w).size(), 1);
    w.setEditorText(QStringLiteral("Bonjour"));
    QTRY_VERIFY(journalEntries(w).isEmpty());
}

void RecoveryTest::closeAfterAFailedSaveKeepsTheTextUntilTheNextStart() {
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("Bonjour")}});
    w.clickCanned(QStringLiteral("Accueil"));
    const QString precious = QString(307241, QLatin1Char('x')) + QStringLiteral(" fin");
    w.setEditorText(precious);
    w.blockSaves(QStringLiteral("Aide"), QStringLiteral("Accueil"));

    QVERIFY(!w.form().close());
    QCOMPARE(w.dialogs.messages.size(), 2);
    QVERIFY(w.dialogs.messages[0].contains(QStringLiteral(":ImpossibleCreer ")));
    QCOMPARE(w.dialogs.messages[1], QStringLiteral("fr:RecupGardee"));
    QCOMPARE(w.editorText(), precious);
    QCOMPARE(journalEntries(w).size(), 1);
    QCOMPARE(journalEntries(w).first().text, precious);

    // The second close lets the window go: the journal holds the text.
    QVERIFY(w.form().close());
    QCOMPARE(journalEntries(w).size(), 1);
    // What blocked the save goes, and the forum folder with it, once the program has ended.
    w.end();
    const QString forum = w.root() + QStringLiteral("Aide");
    QDir(forum).removeRecursively();
    QFile::remove(forum);
    QVERIFY(!QFileInfo::exists(forum));

    // The next start offers it and, once accepted, puts it back where it belonged, the forum too.
    QVERIFY(w.start(true));
    QTRY_COMPARE(w.dialogs.messages.last(), QStringLiteral("fr:ChoisirForumDemarrage"));
    w.dialogs.messages.clear();
    w.dialogs.answerMessage(YesButton);
    w.form().offerRecovery();
    QCOMPARE(w.dialogs.messages, QStringList());
    QCOMPARE(w.dialogs.requests.size(), 1);
    const QString question = w.dialogs.requests.first().text;
    QVERIFY2(question.startsWith(QStringLiteral("fr:RecupTrouve")), qPrintable(question));
    QVERIFY(question.contains(QStringLiteral("xxxxxxxxxx")));
    QVERIFY(!question.contains(QStringLiteral("fr:RecupAPart")));
    QCOMPARE(w.readSpeech(QStringLiteral("Accueil")), precious);
    QCOMPARE(w.form().session().speech(), QStringLiteral("Accueil"));
    QCOMPARE(w.editorText(), precious);
    QVERIFY(journalEntries(w).isEmpty());
    QVERIFY(w.dialogs.unexpected.isEmpty());
}

void RecoveryTest::journalThatCannotBeWrittenIsToldOnce() {
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("Bonjour")}});
    // A file where the journal's folder should be.
    QVERIFY(QFile(w.dir() + QStringLiteral("recovery")).open(QIODevice::WriteOnly));
    w.form().setJournalDelay(20);
    w.clickCanned(QStringLiteral("Accueil"));
    w.dialogs.messages.clear();

    editor(w.form())->insertPlainText(QStringLiteral("Hé, "));
    // The message names the folder that could not be made.
    const QString told =
        QStringLiteral("fr:RecupEchec cannot create ") + QDir::toNativeSeparators(w.form().journal().dir());
    QTRY_COMPARE(w.dialogs.messages, QStringList{told});
    // Tried again after every pause, told once.
    editor(w.form())->insertPlainText(QStringLiteral("encore "));
    QTest::qWait(150);
    QCOMPARE(w.dialogs.messages, QStringList{told});
    QCOMPARE(w.editorText(), QStringLiteral("Hé, encore Bonjour"));
}

void RecoveryTest::closeStaysOpenWhileTheTextCanGoNowhere() {
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("Bonjour")}});
    w.clickCanned(QStringLiteral("Accueil"));
    w.setEditorText(QStringLiteral("précieux"));
    w.blockSaves(QStringLiteral("Aide"), QStringLiteral("Accueil"));
    // A file where the journal's folder should be: the journal cannot be written either.
    QVERIFY(QFile(w.dir() + QStringLiteral("recovery")).open(QIODevice::WriteOnly));

    for (int attempt = 0; attempt < 3; ++attempt) {
        w.dialogs.messages.clear();
        QVERIFY(!w.form().close());
        QCOMPARE(w.dialogs.messages.size(), 2);
        QCOMPARE(w.dialogs.messages[1], QStringLiteral("fr:RecupImpossible"));
        QCOMPARE(w.editorText(), QStringLiteral("précieux"));
    }
    // Once the text can be saved, the close saves it and goes.
    w.unblockSaves(QStringLiteral("Aide"), QStringLiteral("Accueil"));
    QVERIFY(QDir().mkpath(w.root() + QStringLiteral("Aide")));
    QVERIFY(w.form().close());
    QCOMPARE(w.readSpeech(QStringLiteral("Accueil")), QStringLiteral("précieux"));
}

enum class Change { None, Edited, HoldsTheText };

void RecoveryTest::restoreOffer_data() {
    QTest::addColumn<QString>("subcat");
    QTest::addColumn<int>("change"); // what happens to the file between the crash and the next start
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("restoredInPlace");
    QTest::addColumn<bool>("restoredApart");
    QTest::addColumn<bool>("entryLeft");

    const int unchanged = int(Change::None), edited = int(Change::Edited), same = int(Change::HoldsTheText);
    QTest::newRow("unchanged, yes") << QString() << unchanged << int(YesButton) << true << true << false
                                    << false;
    QTest::newRow("sub-category, yes")
        << "Court" << unchanged << int(YesButton) << true << true << false << false;
    QTest::newRow("changed since, yes")
        << QString() << edited << int(YesButton) << true << false << true << false;
    QTest::newRow("sub-category changed, yes")
        << "Court" << edited << int(YesButton) << true << false << true << false;
    QTest::newRow("no deletes it") << QString() << unchanged << int(NoButtonId) << true << false << false
                                   << false;
    QTest::newRow("cancel keeps it") << QString() << edited << int(CancelButton) << true << false << false
                                     << true;
    QTest::newRow("closed keeps it") << QString() << unchanged << int(NoButton) << true << false << false
                                     << true;
    QTest::newRow("file holds it already")
        << QString() << same << int(YesButton) << false << false << false << false;
}

void RecoveryTest::restoreOffer() {
    QFETCH(QString, subcat);
    QFETCH(int, change);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, restoredInPlace);
    QFETCH(bool, restoredApart);
    QFETCH(bool, entryLeft);

    WindowFixture f;
    // Windows-1252 bytes: a restore writes the text back in the file's own encoding.
    f.writeFile(QStringLiteral("Aide/Accueil.txt"), "caf\xe9");
    if (!subcat.isEmpty())
        f.writeFile(QStringLiteral("Aide/Accueil.Court"), "bref");
    f.writeFile(QStringLiteral("Aide/Regles.txt"), "Soyez courtois");
    f.writeConfig({QStringLiteral("Langue=Aide")});
    const QString file =
        subcat.isEmpty() ? QStringLiteral("Aide/Accueil.txt") : QStringLiteral("Aide/Accueil.Court");
    const QString text = QStringLiteral("café crème");
    // Accueil.txt is Windows-1252, Accueil.Court UTF-8.
    const QByteArray textBytes = subcat.isEmpty() ? QByteArray("caf\xe9 cr\xe8me") : QByteArray("café crème");
    crashWhileEditing(f, QStringLiteral("Accueil"), text, subcat);
    const QByteArray before = f.readFile(file);

    QByteArray meanwhile = before;
    if (Change(change) == Change::Edited)
        meanwhile = "changed elsewhere";
    if (Change(change) == Change::HoldsTheText)
        meanwhile = "caf\xe9 cr\xe8me";
    f.writeFile(file, meanwhile);

    QVERIFY(f.start());
    f.dialogs.messages.clear();
    if (asked)
        f.dialogs.answerMessage(MessageButton(answer));
    f.form().offerRecovery();
    QCOMPARE(f.dialogs.requests.size(), asked ? 1 : 0);
    QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.join(QLatin1Char('\n'))));
    QCOMPARE(journalEntries(f).size(), entryLeft ? 1 : 0);

    const QStringList files = f.forumFiles(QStringLiteral("Aide"));
    // The test catalogue's word ("fr:RecupNom") holds a ':', which no name of the store may: the
    // built-in word names the copy instead.
    const QStringList apart = files.filter(QStringLiteral("récupéré"));
    if (restoredInPlace) {
        QCOMPARE(f.readFile(file), textBytes);
        QCOMPARE(f.form().session().speech(), QStringLiteral("Accueil"));
        QCOMPARE(f.editorText(), text);
        if (!subcat.isEmpty())
            QCOMPARE(subcatBox(f.form())->currentText(), subcat);
    } else if (Change(change) != Change::HoldsTheText) {
        // What changed the file meanwhile is never overwritten.
        QCOMPARE(f.readFile(file), meanwhile);
    }
    QCOMPARE(apart.size(), restoredApart ? 1 : 0);
    if (restoredApart) {
        const QString name = apart.first();
        QVERIFY2(name.startsWith(subcat.isEmpty() ? QStringLiteral("Accueil (récupéré ")
                                                  : QStringLiteral("Accueil - Court (récupéré ")),
                 qPrintable(name));
        QVERIFY(name.endsWith(QStringLiteral(").txt")));
        QCOMPARE(f.readFile(QStringLiteral("Aide/") + name), textBytes);
        QVERIFY(f.dialogs.requests.first().text.contains(QStringLiteral("fr:RecupAPart")));
        QCOMPARE(f.form().session().speech() + QStringLiteral(".txt"), name);
        QCOMPARE(f.editorText(), text);
    }
    if (!restoredInPlace && !restoredApart)
        QVERIFY(f.form().session().speech().isEmpty());
    QVERIFY(f.dialogs.unexpected.isEmpty());
}

void RecoveryTest::killedProcessLeavesTheTextForTheNextStart() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Aide/Accueil.txt"), "Bonjour");
    f.writeConfig({QStringLiteral("Langue=Aide")});

    // A real process types into the real window, then is killed outright: no close, no save.
    QProcess probe;
    probe.setProgram(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                     testplatform::exeName(QStringLiteral("journal_probe")));
    // The probe runs on this test's platform (offscreen under ctest and Wine alike).
    probe.setArguments({QStringLiteral("-platform"), QGuiApplication::platformName(), f.dir(),
                        QStringLiteral("Accueil"), QStringLiteral("Typed before the crash. ")});
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start();
    QVERIFY(probe.waitForStarted());
    QTRY_VERIFY2_WITH_TIMEOUT(journalEntries(f).size() == 1 || probe.state() == QProcess::NotRunning,
                              "no journal entry", 30000);
    QVERIFY2(probe.state() == QProcess::Running, qPrintable(QString::number(probe.exitCode())));
    probe.kill();
    QVERIFY(probe.waitForFinished());
    QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
    QCOMPARE(f.readFile(QStringLiteral("Aide/Accueil.txt")), QByteArray("Bonjour"));

    QVERIFY(f.start());
    f.dialogs.messages.clear();
    f.dialogs.answerMessage(YesButton);
    f.form().offerRecovery();
    QCOMPARE(f.dialogs.requests.size(), 1);
    QVERIFY(f.dialogs.requests.first().text.contains(QStringLiteral("Typed before the crash. Bonjour")));
    QCOMPARE(f.editorText(), QStringLiteral("Typed before the crash. Bonjour"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Accueil.txt")), QByteArray("Typed before the crash. Bonjour"));
    QVERIFY(journalEntries(f).isEmpty());
}

// Entries that another program replaced by links to a FIFO and to /dev/zero: the start neither waits
// nor runs out of memory, the entry that can be read is offered, the two others are left alone.
void RecoveryTest::entriesLinkedToAFifoOrADeviceArePassedOver() {
    if constexpr (testplatform::windows)
        QSKIP(testplatform::noSymlinks);
    WindowFixture f;
    f.writeFile(QStringLiteral("Aide/Accueil.txt"), "Bonjour");
    f.writeConfig({QStringLiteral("Langue=Aide")});
    crashWhileEditing(f, QStringLiteral("Accueil"), QStringLiteral("Bonjour à tous"));
    const QString dir = f.paths().recoveryDir + QLatin1Char('/');
    QVERIFY(QDir().mkpath(f.dir() + QStringLiteral("/elsewhere")));
    const QString fifo = f.dir() + QStringLiteral("/elsewhere/fifo");
    QVERIFY(testplatform::makeFifo(fifo));
    QVERIFY(QFile::link(fifo, dir + QStringLiteral("20000101-000000-000-1-1.json")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir + QStringLiteral("20000101-000000-000-2-1.json")));

    const Watchdog watchdog("a start over journal entries linked to a FIFO and /dev/zero");
    QVERIFY(f.start());
    f.dialogs.messages.clear();
    f.dialogs.answerMessage(YesButton);
    f.form().offerRecovery();
    QCOMPARE(f.dialogs.requests.size(), 1);
    QCOMPARE(f.readFile(QStringLiteral("Aide/Accueil.txt")), QByteArray("Bonjour à tous"));
    QVERIFY(QFileInfo(dir + QStringLiteral("20000101-000000-000-1-1.json")).isSymLink());
    QVERIFY(QFileInfo(dir + QStringLiteral("20000101-000000-000-2-1.json")).isSymLink());
}

void RecoveryTest::restoreShowsTheForumOfItsExactName() {
    // Two forums whose names differ only in letter case: the restored text is shown in its own one,
    // not in the first that matches up to case.
    WindowFixture f;
    f.writeFile(QStringLiteral("Aide/Accueil.txt"), "Upper");
    f.writeFile(QStringLiteral("aide/Accueil.txt"), "lower");
    if (QDir(f.root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() != 2)
        QSKIP("this file system folds letter case");
    f.writeConfig({QStringLiteral("Langue=aide")});
    crashWhileEditing(f, QStringLiteral("Accueil"), QStringLiteral("lower, edited"));
    f.writeConfig({QStringLiteral("Langue=Aide")});

    QVERIFY(f.start());
    f.dialogs.messages.clear();
    f.dialogs.answerMessage(YesButton);
    f.form().offerRecovery();
    QCOMPARE(f.readFile(QStringLiteral("aide/Accueil.txt")), QByteArray("lower, edited"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Accueil.txt")), QByteArray("Upper"));
    QCOMPARE(f.form().session().forum(), QStringLiteral("aide"));
    QCOMPARE(f.editorText(), QStringLiteral("lower, edited"));
    QVERIFY(f.dialogs.unexpected.isEmpty());
}

QTEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"
