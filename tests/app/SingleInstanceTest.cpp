/*
 * Runs real processes to check that a second start on the same desktop hands its request to the
 * running instance and ends with code 0. Tests with the small probe read its stdout lines, which
 * tell its role and the requests it took. Tests with the program itself build a portable copy,
 * wait until start-up has written its settings, then judge by exit status and by the files in the
 * copy's folder. Each test works in its own temporary folder, so no state passes from one to the
 * next.
 */
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "Platform.h"

#include <csignal>
#include <memory>
#include <vector>

// One instance per user and desktop, checked with real processes of a probe program that uses the same
// code as the application's entry point.
class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data before the test of the same name, then runs that test
    // once per table row.
    void secondStartRaisesTheFirstAndEnds_data();
    void secondStartRaisesTheFirstAndEnds();
    void simultaneousStartsGiveOneInstance();
    void staleLockAfterACrashDoesNotBlock();
    void otherDesktopsAreSeparate();
    void secondStartOfTheProgramTouchesNoFile();
    void pickFromASecondStartIsTakenByTheFirst();
    void secondStartHandsOverBeforeQtStarts_data();
    void secondStartHandsOverBeforeQtStarts();
    void terminationSignalsCloseLikeTheCloseButton_data();
    void terminationSignalsCloseLikeTheCloseButton();
    void closingTheWindowWithThePickerOpenEndsTheProgram();

private:
    // The caller owns the process, which may still be starting on return. QProcess's destructor
    // kills a running process, so a failed check that returns early leaves no probe behind.
    std::unique_ptr<QProcess> start(const QString& dir, const QString& tag, const QString& mode = {},
                                    const QString& activationToken = {});
    static QString probe() {
        return QCoreApplication::applicationDirPath() + '/' + testplatform::exeName("instance_probe");
    }
};

std::unique_ptr<QProcess> SingleInstanceTest::start(const QString& dir, const QString& tag,
                                                    const QString& mode, const QString& activationToken) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A token inherited from the session that runs the tests would reach the probe and change the
    // expected "activated restored" line.
    env.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    // Null and empty differ here: QString() leaves the variable unset, while "" sets it to an
    // empty value. The row "an empty token is none" depends on this.
    if (!activationToken.isNull())
        env.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), activationToken);
    process->setProcessEnvironment(env);
    QStringList args{dir, tag};
    if (!mode.isEmpty())
        args << mode;
    process->start(probe(), args);
    return process;
}

namespace {

// Waits in slices of 100 ms until a whole line is buffered, the time is up or the process has
// ended. The result is an empty string when nothing was printed, so a comparison with an expected
// line fails instead of hanging.
QString waitForLine(QProcess& process, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!process.canReadLine() && !deadline.hasExpired()) {
        // The state counts only after a wait that brought no data. A probe that prints "secondary"
        // and ends at once therefore still has its line read.
        if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning)
            break;
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

// Kills instead of asking the process to close, so no close sequence runs, then waits so that the
// process is gone before its folder is removed.
void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(5000);
}

} // namespace

void SingleInstanceTest::secondStartRaisesTheFirstAndEnds_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("secondMode");
    QTest::addColumn<QString>("token"); // the desktop's activation token for the second start
    QTest::addColumn<QString>("taken"); // what the running instance reports
    QTest::newRow("running instance shown") << QString() << QString() << QString() << "activated restored";
    // The probe reports the window state after bringing it to the front, so a minimised start must
    // also answer "restored".
    QTest::newRow("running instance minimised")
        << "minimised" << QString() << QString() << "activated restored";
    QTest::newRow("with an activation token") << QString() << QString() << "tok-1"
                                              << "activated restored tok-1";
    QTest::newRow("an empty token is none") << QString() << QString() << ""
                                            << "activated restored";
    // The tab, carriage return and line feed must be dropped from the token: "to", "k" and "-2"
    // join to "tok-2", still on one line.
    QTest::newRow("a token cannot break the request line") << QString() << QString() << "to\tk\r\n-2"
                                                           << "activated restored tok-2";
    // The probe's pick report carries no window state, hence "picked tok-3" without "restored".
    QTest::newRow("pick with an activation token") << QString() << "pick"
                                                   << "tok-3"
                                                   << "picked tok-3";
}

void SingleInstanceTest::secondStartRaisesTheFirstAndEnds() {
    QFETCH(QString, mode);
    QFETCH(QString, secondMode);
    QFETCH(QString, token);
    QFETCH(QString, taken);
    // Declared before the processes and so destroyed after them: the folder outlives every probe
    // that uses it.
    QTemporaryDir dir;
    auto first = start(dir.path(), QStringLiteral("desk"), mode);
    // The second start must wait for this line. Started together, either probe could win the
    // claim.
    QCOMPARE(waitForLine(*first), QStringLiteral("primary"));

    auto second = start(dir.path(), QStringLiteral("desk"), secondMode, token);
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(QString::fromUtf8(second->readAllStandardOutput()).trimmed(), QStringLiteral("secondary"));
    // "primary" has already been read, so the next line of the first probe is its report of the
    // request.
    QCOMPARE(waitForLine(*first), taken);
    stop(*first);
}

void SingleInstanceTest::simultaneousStartsGiveOneInstance() {
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> processes;
    // start() does not wait for the probes, so the four run side by side and compete for the same
    // folder and tag.
    for (int k = 0; k < 4; ++k)
        processes.push_back(start(dir.path(), QStringLiteral("desk")));
    int primaries = 0;
    int secondaries = 0;
    for (auto& process : processes) {
        // The reading order does not matter, since output stays buffered until it is read. A probe
        // that prints nothing counts for neither role and makes the totals below fail.
        const QString line = waitForLine(*process);
        if (line == QLatin1String("primary"))
            ++primaries;
        else if (line == QLatin1String("secondary"))
            ++secondaries;
    }
    QCOMPARE(primaries, 1);
    QCOMPARE(secondaries, 3);
    // Stopped only after all four have reported: ending the primary earlier could let a slower
    // probe become primary too.
    for (auto& process : processes)
        stop(*process);
}

void SingleInstanceTest::staleLockAfterACrashDoesNotBlock() {
    QTemporaryDir dir;
    auto crashed = start(dir.path(), QStringLiteral("desk"));
    QCOMPARE(waitForLine(*crashed), QStringLiteral("primary"));
#ifndef Q_OS_WIN
    // Taking the lock wrote nothing into its file, so the start waited for no disk.
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("parlokeeper-desk.lock"))).size(), 0);
#endif
    crashed->kill(); // SIGKILL: the lock file and the socket file stay behind
    QVERIFY(crashed->waitForFinished(5000));
    // Confirms the precondition: without a leftover lock file the next start would prove nothing
    // about stale locks.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("parlokeeper-desk.lock"))));

    // The measured time includes launching the probe, not just taking the lock.
    QElapsedTimer timer;
    timer.start();
    auto next = start(dir.path(), QStringLiteral("desk"));
    QCOMPARE(waitForLine(*next), QStringLiteral("primary"));
    QVERIFY2(timer.elapsed() < 3000, "a stale lock delayed the start");
    stop(*next);
}

// Both probes share a folder and differ only in the tag. The first is still running when the
// second must also become primary.
void SingleInstanceTest::otherDesktopsAreSeparate() {
    QTemporaryDir dir;
    auto first = start(dir.path(), QStringLiteral("desk1"));
    QCOMPARE(waitForLine(*first), QStringLiteral("primary"));
    auto second = start(dir.path(), QStringLiteral("desk2"));
    QCOMPARE(waitForLine(*second), QStringLiteral("primary"));
    stop(*first);
    stop(*second);
}

namespace {

// Every file under dir with its size and modification time.
QStringList snapshot(const QString& dir) {
    QStringList files;
    // Hidden files are included, so a new dot file also shows up as a difference. Folders
    // themselves are not listed.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // One entry reads like "/tmp/x/app/langues.ini 120 1700000000000". The space after the
        // path is what the filters in the tests below match on.
        files << info.filePath() + QLatin1Char(' ') + QString::number(info.size()) + QLatin1Char(' ') +
                     QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator promises no order, and the lists are compared entry by entry.
    files.sort();
    return files;
}

// A portable copy of the real program with its catalogue, settings and a store, run offscreen in a
// runtime folder of its own.
struct PortableCopy {
    // Root of the copy and the only folder the tests snapshot. The runtime folder and the home
    // folder lie outside it, so changes there are not compared.
    QString app;
    QString config;
    QProcessEnvironment env;
};

// Fills copy with paths inside tmp, which must therefore outlive it. Returns false at the first
// step that fails, and env is set only at the end, so a copy from a failed call is not usable.
bool makePortableCopy(const QTemporaryDir& tmp, PortableCopy& copy) {
    copy.app = tmp.filePath(QStringLiteral("app"));
    copy.config = copy.app + QStringLiteral("/configuration.ini");
    const QString run = tmp.filePath(QStringLiteral("run"));
    if (!QDir().mkpath(copy.app + QStringLiteral("/Canneds/Aide")) || !QDir().mkpath(run))
        return false;
    // The XDG base directory specification requires a runtime folder that only its owner can
    // access.
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString bin = QCoreApplication::applicationDirPath();
    const QString exe = '/' + testplatform::exeName(QStringLiteral("parlokeeper"));
    if (!QFile::copy(bin + exe, copy.app + exe) ||
        !QFile::copy(bin + QStringLiteral("/langues.ini"), copy.app + QStringLiteral("/langues.ini")))
        return false;
    QFile config(copy.config);
    if (!config.open(QIODevice::WriteOnly))
        return false;
    // "Profile=", "Height=" and "Maximized=" are left out on purpose: the tests take their later
    // appearance as proof that the program wrote them.
    config.write("[Parlokeeper]\nCanneds=" + copy.app.toUtf8() + "/Canneds/\nLangue=Aide\nLangue2=English\n");
    config.close();
    QFile speech(copy.app + QStringLiteral("/Canneds/Aide/Bienvenue.txt"));
    if (!speech.open(QIODevice::WriteOnly))
        return false;
    speech.write("Bonjour");
    speech.close();
    copy.env = QProcessEnvironment::systemEnvironment();
    copy.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    copy.env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    copy.env.insert(QStringLiteral("HOME"), tmp.path());
    return true;
}

// An unreadable file gives an empty array, so polling simply goes on until the content can be
// read.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The start-up is over once it has written the dialect.
bool startUpDone(const QString& config) {
    return contentOf(config).contains("Profile=");
}

} // namespace

namespace {

// Starts the real program and waits until its files are still: its start-up and first writes are over.
bool startAndSettle(QProcess& first, const PortableCopy& copy, const QString& workDir, QStringList& files) {
    first.setProcessEnvironment(copy.env);
    first.setWorkingDirectory(workDir);
    first.start(copy.app + QStringLiteral("/parlokeeper"), {});
    if (!QTest::qWaitFor([&] { return startUpDone(copy.config); }, 10000))
        return false;
    files = snapshot(copy.app);
    // Up to 20 rounds of 500 ms, about 10 s. Two equal snapshots in a row end the loop, and files
    // then holds the baseline for the caller's comparison.
    for (int settle = 0; settle < 20; ++settle) {
        QTest::qWait(500);
        const QStringList now = snapshot(copy.app);
        if (now == files)
            break;
        files = now;
    }
    return true;
}

} // namespace

void SingleInstanceTest::secondStartOfTheProgramTouchesNoFile() {
    QTemporaryDir tmp;
    PortableCopy copy;
    QVERIFY(makePortableCopy(tmp, copy));
    const QString app = copy.app;
    QProcess first;
    QStringList before;
    QVERIFY(startAndSettle(first, copy, tmp.path(), before));

    // Without its catalogue a start that went on would stop at a message and never end by itself.
    QVERIFY(QFile::remove(app + QStringLiteral("/langues.ini")));
    // The negative lookahead drops the entry of the catalogue just removed, for example
    // ".../app/langues.ini 120 1700000000000", and keeps the others.
    QStringList expected = before.filter(QRegularExpression(QStringLiteral("^(?!.*/langues\\.ini ).*$")));

    QProcess second;
    second.setProcessEnvironment(copy.env);
    second.setWorkingDirectory(tmp.path());
    second.start(app + QStringLiteral("/parlokeeper"), {});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(snapshot(app), expected);
    // The first instance must have survived the hand-over, and the second must not have replaced
    // it.
    QCOMPARE(first.state(), QProcess::Running);
    stop(first);
}

void SingleInstanceTest::pickFromASecondStartIsTakenByTheFirst() {
    QTemporaryDir tmp;
    PortableCopy copy;
    QVERIFY(makePortableCopy(tmp, copy));
    QProcess first;
    QStringList before;
    QVERIFY(startAndSettle(first, copy, tmp.path(), before));
    QVERIFY(QFile::remove(copy.app + QStringLiteral("/langues.ini")));
    // The catalogue was removed by the test itself, so its entry must leave the baseline too.
    QStringList expected = before.filter(QRegularExpression(QStringLiteral("^(?!.*/langues\\.ini ).*$")));

    // "--pick" ends with 0 only once the running program has answered that it took the request and
    // showed its picker; a start that went on would show a message and not end.
    QProcess second;
    QProcessEnvironment env = copy.env;
    env.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("token-from-the-desktop"));
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(tmp.path());
    second.start(copy.app + QStringLiteral("/parlokeeper"), {QStringLiteral("--pick")});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(snapshot(copy.app), expected);
    QCOMPARE(first.state(), QProcess::Running);
    stop(first);
}

void SingleInstanceTest::secondStartHandsOverBeforeQtStarts_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("activate") << QStringList();
    QTest::newRow("pick") << QStringList{QStringLiteral("--pick")};
}

// A second start with no display Qt could open: had it built its QApplication before handing over, it
// would stop there with Qt's "could not load the platform plugin" and a crash status.
void SingleInstanceTest::secondStartHandsOverBeforeQtStarts() {
    PK_QSKIP_ON_WINDOWS("the named pipe of the channel is Qt's own there: the claim waits for Qt");
    QFETCH(QStringList, args);
    QTemporaryDir tmp;
    PortableCopy copy;
    QVERIFY(makePortableCopy(tmp, copy));
    QProcess first;
    QStringList before;
    QVERIFY(startAndSettle(first, copy, tmp.path(), before));

    QProcess second;
    QProcessEnvironment env = copy.env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(tmp.path());
    second.start(copy.app + QStringLiteral("/parlokeeper"), args);
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardError(), QByteArray());
    // The catalogue stays in place in this test, so the whole baseline must match without a
    // filter.
    QCOMPARE(snapshot(copy.app), before);
    QCOMPARE(first.state(), QProcess::Running);
    stop(first);
}

void SingleInstanceTest::terminationSignalsCloseLikeTheCloseButton_data() {
    QTest::addColumn<int>("signalNumber");
    // A skip in the data function skips the test for all its rows.
    PK_QSKIP_ON_WINDOWS("Windows has no such signals: the session's end is a window message to the "
                        "program's windows, which the offscreen platform does not have");
    for (const auto& sig : testplatform::terminationSignals())
        QTest::newRow(sig.name) << sig.number;
}

void SingleInstanceTest::terminationSignalsCloseLikeTheCloseButton() {
    QFETCH(int, signalNumber);
    QTemporaryDir tmp;
    PortableCopy copy;
    QVERIFY(makePortableCopy(tmp, copy));
    QFile preview(tmp.filePath(QStringLiteral("test.html")));
    QVERIFY(preview.open(QIODevice::WriteOnly));
    preview.close();
    QProcess program;
    program.setProcessEnvironment(copy.env);
    program.setWorkingDirectory(tmp.path());
    program.start(copy.app + QStringLiteral("/parlokeeper"), {});
    QTRY_VERIFY_WITH_TIMEOUT(startUpDone(copy.config), 10000);
    QTest::qWait(300);

    QVERIFY(testplatform::sendSignal(program.processId(), signalNumber));
    QVERIFY(program.waitForFinished(10000));
    // A process ended by an unhandled signal would be reported as CrashExit, so NormalExit shows
    // that the program handled it and left by itself.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // The close sequence ran: the window settings are written. The test.html there is the user's (no
    // preview wrote it): it stays.
    const QByteArray written = contentOf(copy.config);
    QVERIFY2(written.contains("Height=") && written.contains("Maximized="), written.constData());
    QVERIFY(preview.exists());
}

void SingleInstanceTest::closingTheWindowWithThePickerOpenEndsTheProgram() {
    PK_QSKIP_ON_WINDOWS("the window is closed here through a termination signal");
    QTemporaryDir tmp;
    PortableCopy copy;
    QVERIFY(makePortableCopy(tmp, copy));
    QProcess program;
    program.setProcessEnvironment(copy.env);
    program.setWorkingDirectory(tmp.path());
    program.start(copy.app + QStringLiteral("/parlokeeper"), {});
    QTRY_VERIFY_WITH_TIMEOUT(startUpDone(copy.config), 10000);
    QProcess pick;
    pick.setProcessEnvironment(copy.env);
    pick.start(copy.app + QStringLiteral("/parlokeeper"), {QStringLiteral("--pick")});
    // The exit code 0 checked next shows that the running program took the pick request, so its
    // picker is open before the signal is sent.
    QVERIFY(pick.waitForFinished(10000));
    QCOMPARE(pick.exitCode(), 0);

    // The picker stays open while the main window closes as its close button does. A process left
    // running with no main window would keep the single instance: every later start would hand over
    // to it and show nothing.
    QVERIFY(testplatform::sendSignal(program.processId(), SIGTERM));
    // The result is kept because a failing QVERIFY returns at once, and a program that hangs has
    // to be stopped first.
    const bool ended = program.waitForFinished(10000);
    if (!ended)
        stop(program);
    QVERIFY(ended);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// The test process needs only a QCoreApplication, for applicationDirPath() and the event loop: the
// windows belong to the child processes.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
