/*
 * Saving is tried against a store that refuses writes, and the tests check that neither the file's
 * old bytes nor the user's text is lost. The order of steps matters: the store is mounted first,
 * since a mount hides what the folder held, then filled with speeches and settings, and only then
 * made full or read-only before the window starts. Clicking another speech is the save point that
 * meets the fault. Answers to the dialogs are queued before that click, because the questions come
 * up while it is being handled. Scope guards undo the mount or the permissions on every way out,
 * failed checks included.
 */
#include "Platform.h"
#include "WindowFixture.h"
#include "ui/SpeechList.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/mount.h>
#include <unistd.h>
#endif

// Faults as users meet them, through the real window: a full disk and a read-only store. The store
// root becomes a small tmpfs (root only; skipped otherwise), or for the read-only case without root a
// folder without write permission.
class DiskFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void fullDiskKeepsTheFileAndTheText_data();
    void fullDiskKeepsTheFileAndTheText();
    void readOnlyStoreLetsTheUserMoveOn_data();
    void readOnlyStoreLetsTheUserMoveOn();

private:
    // Mounts a tmpfs of `kib` KiB on the fixture's store root; false when this process may not.
    static bool mountStore(WindowFixture& f, int kib);
    static void unmountStore(WindowFixture& f);
    static void fillUp(WindowFixture& f);
};

// A user other than root gets false without a try, and root gets false too when the system refuses
// the mount, as in some containers. The size goes in as a mount option: 512 gives "size=512k".
bool DiskFaultsTest::mountStore([[maybe_unused]] WindowFixture& f, [[maybe_unused]] int kib) {
#ifdef Q_OS_WIN
    return false;
#else
    if (::geteuid() != 0)
        return false;
    const QByteArray options = "size=" + QByteArray::number(kib) + "k";
    return ::mount("tmpfs", QFile::encodeName(f.root()).constData(), "tmpfs", 0, options.constData()) == 0;
#endif
}

// MNT_DETACH takes the mount out of the tree at once even if something still has a file open on
// it; a plain unmount would fail as busy.
void DiskFaultsTest::unmountStore([[maybe_unused]] WindowFixture& f) {
#ifndef Q_OS_WIN
    ::umount2(QFile::encodeName(f.root()).constData(), MNT_DETACH);
#endif
}

void DiskFaultsTest::fillUp(WindowFixture& f) {
    QFile filler(f.root() + QStringLiteral("filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    // A 512 KiB store takes at most 128 of these blocks. QFile buffers writes, so the flush after
    // each one makes a full disk show up and end the loop.
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    // Even a single byte no longer fits.
    QFile probe(f.root() + QStringLiteral("probe"));
    QVERIFY(probe.open(QIODevice::WriteOnly));
    probe.write("x");
    // The write only reaches QFile's buffer; the flush is where the missing room shows.
    QVERIFY(!probe.flush());
    probe.close();
    probe.remove();
}

void DiskFaultsTest::fullDiskKeepsTheFileAndTheText_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("edited");
    QTest::newRow("16 bytes, viewed") << 16 << false;
    QTest::newRow("16 bytes, edited") << 16 << true;
    QTest::newRow("16,000 bytes, edited") << 16000 << true;
    QTest::newRow("100,000 bytes, edited") << 100000 << true;
}

void DiskFaultsTest::fullDiskKeepsTheFileAndTheText() {
    QFETCH(int, size);
    QFETCH(bool, edited);
    WindowFixture f;
    if (!mountStore(f, 512))
        QSKIP("mounting a tmpfs needs root");
    // Declared after the fixture, so it runs before the fixture is destroyed and the mount is gone
    // by then.
    auto cleanup = qScopeGuard([&] { unmountStore(f); });
    const QByteArray original(size, 'a');
    f.writeFile(QStringLiteral("Aide/A.txt"), original);
    f.writeFile(QStringLiteral("Aide/B.txt"), "B");
    f.writeConfig({QStringLiteral("Langue=Aide")});
    fillUp(f);
    QVERIFY(f.start(true));

    f.clickCanned(QStringLiteral("A"));
    const QString text = f.editorText() + (edited ? QStringLiteral(" revu") : QString());
    // In the viewed case the same text is put back, so the save point finds no change and must
    // raise no question.
    f.setEditorText(text);
    if (edited)
        f.dialogs.answerMessage(CancelButton); // keep editing
    f.clickCanned(QStringLiteral("B"));

    QCOMPARE(f.readFile(QStringLiteral("Aide/A.txt")), original);
    // No half-written or temporary file may stay beside the speeches; the filler lies in the root,
    // outside this folder.
    QCOMPARE(f.forumFiles(QStringLiteral("Aide")),
             (QStringList{QStringLiteral("A.txt"), QStringLiteral("B.txt")}));
    if (!edited) {
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(f.form().session().speech(), QStringLiteral("B"));
        return;
    }
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.dialogs.requests.size(), 1);
    QVERIFY2(f.dialogs.requests.first().text.contains(QStringLiteral(":EnregistrementBloque A ")),
             qPrintable(f.dialogs.requests.first().text));
    // Cancel means keep editing, so the click on B is given up and the edited text stays open.
    QCOMPARE(f.form().session().speech(), QStringLiteral("A"));
    QCOMPARE(f.editorText(), text);
    // Once there is room again, the next save point writes the text.
    QVERIFY(QFile::remove(f.root() + QStringLiteral("filler")));
    f.clickCanned(QStringLiteral("B"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/A.txt")), text.toUtf8());
}

void DiskFaultsTest::readOnlyStoreLetsTheUserMoveOn_data() {
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("openAfter");
    QTest::addColumn<bool>("elsewhere");
    QTest::addColumn<bool>("leftInJournal");
    // The ways on, after a first "Try again" that fails as well.
    QTest::newRow("keep editing") << QList<int>{YesButton, CancelButton} << "A" << false << false;
    // YesButton asks for another try, which fails too and brings the second question; the second
    // answer then decides where the text goes.
    QTest::newRow("leave it for now") << QList<int>{YesButton, OkButton} << "B" << false << true;
    QTest::newRow("save elsewhere") << QList<int>{YesButton, NoButtonId} << "B" << true << false;
}

void DiskFaultsTest::readOnlyStoreLetsTheUserMoveOn() {
    QFETCH(QList<int>, answers);
    QFETCH(QString, openAfter);
    QFETCH(bool, elsewhere);
    QFETCH(bool, leftInJournal);
    WindowFixture f;
    const bool mounted = mountStore(f, 256);
    // Without write permission on the folder its files could not be removed afterwards, so the
    // permissions are given back when there was no mount.
    auto cleanup = qScopeGuard([&] {
        if (mounted)
            unmountStore(f);
        else
            QFile::setPermissions(f.root() + QStringLiteral("Aide"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    f.writeFile(QStringLiteral("Aide/A.txt"), "premier");
    f.writeFile(QStringLiteral("Aide/B.txt"), "second");
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    PK_QSKIP_ON_WINDOWS("Windows: a folder's read-only attribute does not stop files being written in it");
    if (mounted) {
#ifndef Q_OS_WIN
        // A remount changes only the flags: the speeches written above stay readable, and the
        // source and type arguments are ignored.
        QVERIFY(::mount(nullptr, QFile::encodeName(f.root()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                        nullptr) == 0);
#endif
    } else {
        if (testplatform::runsAsRoot())
            QSKIP("root ignores permissions and may not mount here");
        // Reading and entering the folder stay allowed, so the window can still list and open the
        // speeches.
        QVERIFY(QFile::setPermissions(f.root() + QStringLiteral("Aide"), QFile::ReadOwner | QFile::ExeOwner));
    }
    QVERIFY(f.start(true));
    QTemporaryDir other;
    f.dialogs.folderAnswers.enqueue(other.path());
    for (int answer : answers)
        f.dialogs.answerMessage(MessageButton(answer));

    f.clickCanned(QStringLiteral("A"));
    f.setEditorText(QStringLiteral("premier, revu"));
    f.clickCanned(QStringLiteral("B"));
    // Asked once per try, in the chosen language, naming the speech and its folder; no other message.
    QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.join('\n')));
    // One question for the save at the click and one for the failed retry.
    QCOMPARE(f.dialogs.requests.size(), 2);
    const MessageRequest& asked = f.dialogs.requests.last();
    QVERIFY2(asked.text.startsWith(QStringLiteral("en:EnregistrementBloque A ") +
                                   QDir::toNativeSeparators(QStringLiteral("Canneds/Aide "))),
             qPrintable(asked.text));
    QCOMPARE(asked.yesText, QStringLiteral("en:Reessayer"));
    QCOMPARE(asked.okText, QStringLiteral("en:LaisserPourLinstant"));
    QCOMPARE(f.form().session().speech(), openAfter);
    QCOMPARE(f.editorText(),
             openAfter == QLatin1String("A") ? QStringLiteral("premier, revu") : QStringLiteral("second"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/A.txt")), QByteArray("premier"));
    // Where nothing was saved elsewhere the file does not exist, the open fails and an empty array
    // is compared.
    QFile saved(other.path() + QStringLiteral("/A.txt"));
    QCOMPARE(saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray(),
             elsewhere ? QByteArray("premier, revu") : QByteArray());

    // What was left unsaved comes back at the next start, once the folder takes writes again.
    QVERIFY(f.form().close() || f.form().close());
    // The window ends while the folder still refuses writes, so the edit cannot slip into the file
    // on the way out and has to come back through recovery.
    f.end();
    if (mounted) {
#ifndef Q_OS_WIN
        QVERIFY(::mount(nullptr, QFile::encodeName(f.root()).constData(), nullptr, MS_REMOUNT, nullptr) == 0);
#endif
    } else {
        QFile::setPermissions(f.root() + QStringLiteral("Aide"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QVERIFY(f.start());
    // The two earlier questions are dropped, so the count below is that of the recovery offer
    // alone.
    f.dialogs.requests.clear();
    f.dialogs.answerMessage(YesButton);
    f.form().offerRecovery();
    // An offer is due in two rows: "leave it for now", and "keep editing", where the text was
    // still unsaved in the editor at the close. After "save elsewhere" nothing is offered and the
    // file keeps "premier".
    QCOMPARE(f.dialogs.requests.size(), leftInJournal || openAfter == QLatin1String("A") ? 1 : 0);
    QCOMPARE(f.readFile(QStringLiteral("Aide/A.txt")), leftInJournal || openAfter == QLatin1String("A")
                                                           ? QByteArray("premier, revu")
                                                           : QByteArray("premier"));
}

QTEST_MAIN(DiskFaultsTest)
#include "DiskFaultsTest.moc"
