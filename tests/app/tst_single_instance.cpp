/*
 * Checks the single-instance rule from outside, by starting processes and comparing what they
 * print, how they exit and which files change. Most tests run a small probe through start() and
 * read its role with waitForLine(); the last one builds a portable copy of the application and
 * starts it twice. Processes that should find each other get the same folder and tag, or the same
 * runtime folder. The first must have reported its role or finished its start-up before the next
 * is launched, except in the test of simultaneous starts.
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

#include <memory>
#include <vector>

// One instance per user and desktop, checked with real processes of a probe program that uses the same
// code as the application's entry point.
class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    // Fills the table for the test named without _data. Qt Test finds it by that ending and calls
    // it before the test's rows run.
    void secondStartRaisesTheFirstAndEnds_data();
    void secondStartRaisesTheFirstAndEnds();
    void simultaneousStartsGiveOneInstance();
    void staleLockAfterACrashDoesNotBlock();
    void otherDesktopsAreSeparate();
    void secondStartOfTheProgramTouchesNoFile();

private:
    std::unique_ptr<QProcess> start(const QString& dir, const QString& tag, const QString& mode = {});
    // The probe is looked for beside the test program, so both must be built into the same folder.
    static QString probe() {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/instance_probe");
    }
};

// Hands ownership to the caller and returns before the probe has claimed anything. When the
// pointer goes out of scope the QProcess destructor kills a probe that is still running, also
// after a failed check.
std::unique_ptr<QProcess> SingleInstanceTest::start(const QString& dir, const QString& tag,
                                                    const QString& mode) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The probe opens a window; the offscreen platform lets it do so on a machine without a
    // display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(env);
    QStringList args{dir, tag};
    if (!mode.isEmpty())
        args << mode;
    process->start(probe(), args);
    return process;
}

namespace {

// Returns one trimmed line, or an empty or partial one if the process ends or timeoutMs passes
// first. The caller's comparison turns that into a failure.
QString waitForLine(QProcess& process, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    // Buffered output is looked at before the process state, so a line printed just before the
    // process ended is still returned.
    while (!process.canReadLine() && !deadline.hasExpired()) {
        if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning)
            break;
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

void stop(QProcess& process) {
    process.kill();
    // Without this wait the temporary folder could be removed while the process still uses it.
    process.waitForFinished(5000);
}

} // namespace

void SingleInstanceTest::secondStartRaisesTheFirstAndEnds_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("running instance shown") << QString();
    // The expected report is "activated restored" in both rows, so this one requires the window to
    // leave its minimised state.
    QTest::newRow("running instance minimised") << QStringLiteral("minimised");
}

void SingleInstanceTest::secondStartRaisesTheFirstAndEnds() {
    QFETCH(QString, mode);
    QTemporaryDir dir;
    auto first = start(dir.path(), QStringLiteral("desk"), mode);
    // The second start must come after this line; before it, either process could win the claim.
    QCOMPARE(waitForLine(*first), QStringLiteral("primary"));

    auto second = start(dir.path(), QStringLiteral("desk"));
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(QString::fromUtf8(second->readAllStandardOutput()).trimmed(), QStringLiteral("secondary"));
    // Read after the second process has ended, but waited for, since the first handles the request
    // in its own time.
    QCOMPARE(waitForLine(*first), QStringLiteral("activated restored"));
    stop(*first);
}

void SingleInstanceTest::simultaneousStartsGiveOneInstance() {
    QTemporaryDir dir;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int k = 0; k < 4; ++k)
        processes.push_back(start(dir.path(), QStringLiteral("desk")));
    int primaries = 0;
    int secondaries = 0;
    // Every role is read while all the processes are left running. Stopping the primary inside
    // this loop could hand its place to one that has not claimed yet, giving two primaries.
    for (auto& process : processes) {
        const QString line = waitForLine(*process);
        if (line == QLatin1String("primary"))
            ++primaries;
        else if (line == QLatin1String("secondary"))
            ++secondaries;
    }
    QCOMPARE(primaries, 1);
    QCOMPARE(secondaries, 3);
    for (auto& process : processes)
        stop(*process);
}

void SingleInstanceTest::staleLockAfterACrashDoesNotBlock() {
    QTemporaryDir dir;
    auto crashed = start(dir.path(), QStringLiteral("desk"));
    QCOMPARE(waitForLine(*crashed), QStringLiteral("primary"));
    crashed->kill(); // SIGKILL: the lock file and the socket file stay behind
    QVERIFY(crashed->waitForFinished(5000));
    // Confirms that the killed process left its lock file, which is the condition under test.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("parlokeeper-desk.lock"))));

    QElapsedTimer timer;
    timer.start();
    auto next = start(dir.path(), QStringLiteral("desk"));
    QCOMPARE(waitForLine(*next), QStringLiteral("primary"));
    // The time covers launching the probe and its claim. 3000 ms is stricter than the 10 seconds
    // of waitForLine(), so waiting for an old lock to expire would be noticed.
    QVERIFY2(timer.elapsed() < 3000, "a stale lock delayed the start");
    stop(*next);
}

void SingleInstanceTest::otherDesktopsAreSeparate() {
    QTemporaryDir dir;
    // The folder is shared and only the tags differ, so the tag alone must keep the two apart.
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
    // Hidden files are included so that a dot file left by a start is noticed as well. Empty
    // folders do not appear in the list.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files << info.filePath() + QLatin1Char(' ') + QString::number(info.size()) + QLatin1Char(' ') +
                     QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    // Sorting makes two snapshots comparable whatever order the iterator gives.
    files.sort();
    return files;
}

} // namespace

void SingleInstanceTest::secondStartOfTheProgramTouchesNoFile() {
    // A portable copy of the real program with its catalogue, settings and a store.
    QTemporaryDir tmp;
    const QString app = tmp.filePath(QStringLiteral("app"));
    const QString run = tmp.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(app + QStringLiteral("/Canneds/Aide")));
    QVERIFY(QDir().mkpath(run));
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString bin = QCoreApplication::applicationDirPath();
    QVERIFY(QFile::copy(bin + QStringLiteral("/parlokeeper"), app + QStringLiteral("/parlokeeper")));
    QVERIFY(QFile::copy(bin + QStringLiteral("/langues.ini"), app + QStringLiteral("/langues.ini")));
    QFile config(app + QStringLiteral("/configuration.ini"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // No Profile key is written here, because its appearance is what startUpDone waits for.
    config.write("[Parlokeeper]\nCanneds=" + app.toUtf8() + "/Canneds/\nLangue=Aide\nLangue2=English\n");
    config.close();
    QFile speech(app + QStringLiteral("/Canneds/Aide/Bienvenue.txt"));
    QVERIFY(speech.open(QIODevice::WriteOnly));
    speech.write("Bonjour");
    speech.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Both starts use this environment, so they share one runtime folder, separate from that of
    // the session running the test.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    env.insert(QStringLiteral("HOME"), tmp.path());
    QProcess first;
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(tmp.path());
    first.start(app + QStringLiteral("/parlokeeper"), {});
    // The start-up is over once it has written the list width.
    // The start-up is over once it has written the dialect, and the window is shown once its writes
    // have stopped (showing it writes the list width again).
    const auto startUpDone = [&config] {
        // The file is opened anew on each poll, so every call sees what is on disk at that moment.
        // A file that cannot be opened counts as not done yet.
        QFile written(config.fileName());
        return written.open(QIODevice::ReadOnly) && written.readAll().contains("Profile=");
    };
    QTRY_VERIFY_WITH_TIMEOUT(startUpDone(), 10000);
    QStringList before = snapshot(app);
    // Takes a snapshot every 500 ms until two in a row are equal, for at most 20 rounds. A late
    // write by the first instance would otherwise be blamed on the second start.
    for (int settle = 0; settle < 20; ++settle) {
        QTest::qWait(500);
        const QStringList now = snapshot(app);
        if (now == before)
            break;
        before = now;
    }

    // Without its catalogue a start that went on would stop at a message and never end by itself.
    QVERIFY(QFile::remove(app + QStringLiteral("/langues.ini")));
    // Drops the entry of the file just removed. The space in the pattern matches the one
    // snapshot() puts between path and size, so changing that format means changing this pattern.
    QStringList expected = before.filter(QRegularExpression(QStringLiteral("^(?!.*/langues\\.ini ).*$")));

    QProcess second;
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(tmp.path());
    second.start(app + QStringLiteral("/parlokeeper"), {});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(snapshot(app), expected);
    // The first instance must have survived the second start; an exit code of 0 from the second
    // alone would not show that.
    QCOMPARE(first.state(), QProcess::Running);
    stop(first);
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
