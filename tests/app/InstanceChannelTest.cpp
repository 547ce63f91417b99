/*
 * Runs helper programs as separate processes and judges them by the lines they print and by what
 * /proc tells of them. instance_probe prints `primary` when it becomes the running instance and
 * `secondary` when it hands over to one, whereupon the first prints `activated restored`.
 * peer_probe takes the other user's part, as a server or as a client. A test waits for the line of
 * one process before it starts the next, since their order decides who is primary. The last two
 * tests end with an ordinary handover, so a channel that had merely stopped working would not
 * pass.
 */
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "Platform.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The single-instance channel is this user's alone (Unix), with real processes: the folder it lives in must
// be private, a process of another user is refused at either end, and no client can hold the running
// instance's memory or descriptors. Another user is played by peer_probe as `nobody` (root only).
class InstanceChannelTest : public QObject {
    Q_OBJECT

private slots:
    void sessionFolderMustBePrivate_data();
    void sessionFolderMustBePrivate();
    void peerOfAnotherUserIsRefused_data();
    void peerOfAnotherUserIsRefused();
    void oversizedRequestsAndIdleConnectionsAreDropped();
};

namespace {

// Serves as both the user id and the group id when a folder is given away.
constexpr int kNobody = 65534;

// The helper programs are expected in the same folder as the test executable.
QString binary(const char* name) {
    return QCoreApplication::applicationDirPath() + '/' + testplatform::exeName(name);
}

// The caller owns the process, and destroying a QProcess kills what still runs, so a check that
// fails early leaves no child behind. Nothing is waited for here: a program that cannot start
// shows up as an empty line in waitForLine().
std::unique_ptr<QProcess> start(const QString& program, const QStringList& args,
                                QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) {
    auto process = std::make_unique<QProcess>();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A token inherited from the desktop the test runs in must not reach the children, where it
    // would belong to no start of theirs.
    env.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    process->setProcessEnvironment(env);
    process->start(program, args);
    return process;
}

std::unique_ptr<QProcess> probe(const QString& dir, const QString& tag,
                                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    return start(binary("instance_probe"), {dir, tag}, env);
}

// Waits in slices of 100 ms until a line is there, the time is up or the process has ended. A line
// that is already buffered is returned at once, so lines printed together are read one per call.
// When nothing came, the result is an empty string, which the refusal test uses as its proof of
// silence.
QString waitForLine(QProcess& process, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!process.canReadLine() && !deadline.hasExpired()) {
        if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning)
            break;
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(5000);
}

// The name is looked up by the effective user id, and the id itself stands in where there is no
// entry. The first test needs it to foresee the name of the fallback folder, and also passes it on
// as USER so that both agree.
QString userName() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(::geteuid());
}

// Returns a descriptor the caller must close, or -1. The address starts zeroed and at most all but
// one byte of sun_path is filled, so the name stays terminated.
int connectTo(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(),
                std::min<std::size_t>(name.size(), sizeof address.sun_path - 1));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the other end has closed the connection: it reads as the end of the stream.
bool closedByPeer(int fd) {
    // A timeout of zero makes this a look at the present state, without waiting. An ended stream
    // counts as readable and recv() then gives 0; a reset connection gives -1 and counts as closed
    // too. An open, silent connection does not become readable and yields false.
    pollfd wait{fd, POLLIN, 0};
    if (::poll(&wait, 1, 0) != 1)
        return false;
    char byte;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

qint64 residentKiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // From `VmRSS:     12345 kB` the text after the six characters of the label is trimmed and
        // cut at the first space, which leaves 12345. The result is -1 when the process is gone or
        // there is no such line.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

int openDescriptors(qint64 pid) {
    // The entries are links such as `socket:[123]` that lead to no file, and QDir lists those only
    // with QDir::System.
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

} // namespace

void InstanceChannelTest::sessionFolderMustBePrivate_data() {
    QTest::addColumn<QString>("there");    // what stands where the fallback folder goes
    QTest::addColumn<bool>("oneInstance"); // whether a second start hands over
    QTest::newRow("nothing: it is made, private") << "nothing" << true;
    QTest::newRow("a folder open to everyone") << "open" << false;
    QTest::newRow("a link to a private folder") << "link" << false;
    QTest::newRow("a folder of another user, listening") << "other" << false;
}

// Without XDG_RUNTIME_DIR the channel goes to runtime-<user> in the temporary folder, which anyone can
// make first; only a private folder of this user's is used, else each start runs on its own.
void InstanceChannelTest::sessionFolderMustBePrivate() {
    QFETCH(QString, there);
    QFETCH(bool, oneInstance);
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("runtime-") + userName());
    const QByteArray name = QFile::encodeName(folder);
    std::unique_ptr<QProcess> other;
    if (there == QLatin1String("open")) {
        QCOMPARE(::mkdir(name.constData(), 0700), 0);
        // The mode given to mkdir() is cut by the umask, so 0777 would become 0755 under 022;
        // chmod() sets it exactly.
        QCOMPARE(::chmod(name.constData(), 0777), 0);
    } else if (there == QLatin1String("link")) {
        QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("private")));
        QCOMPARE(::symlink(QFile::encodeName(tmp.filePath(QStringLiteral("private"))).constData(),
                           name.constData()),
                 0);
    } else if (there == QLatin1String("other")) {
        if (::geteuid() != 0)
            QSKIP("playing another user needs root");
        QCOMPARE(::mkdir(name.constData(), 0700), 0);
        QCOMPARE(::chown(name.constData(), kNobody, kNobody), 0);
        // The program's socket name, where it would look in that folder and in the temporary folder.
        const QString tag = QString::fromLatin1(
            QCryptographicHash::hash(userName().toUtf8() + "|||", QCryptographicHash::Sha1).toHex().left(16));
        // The 16 hex digits in the tag are the first 8 of the digest's 20 bytes. The name has to
        // match the program's own, or the count of zero connections below would prove nothing.
        const QString socket = QStringLiteral("/parlokeeper-") + tag + QStringLiteral(".sock");
        other = start(binary("peer_probe"), {QStringLiteral("serve"), QString::number(kNobody),
                                             folder + socket, tmp.path() + socket});
        // Both sockets must exist before the first start, or it would find nothing to be tempted
        // by.
        QCOMPARE(waitForLine(*other), QStringLiteral("listening"));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* unset : {"XDG_RUNTIME_DIR", "WAYLAND_DISPLAY", "DISPLAY", "SESSIONNAME"})
        env.remove(QLatin1String(unset));
    env.insert(QStringLiteral("USER"), userName());
    // Sends the fallback folder into this test's own temporary folder, where the row has prepared
    // what stands in its place.
    env.insert(QStringLiteral("TMPDIR"), tmp.path());

    auto first = probe(QStringLiteral("default"), QStringLiteral("default"), env);
    QCOMPARE(waitForLine(*first), QStringLiteral("primary"));
    auto second = probe(QStringLiteral("default"), QStringLiteral("default"), env);
    // Where the folder is refused, the second start finds no channel to hand over to and reports
    // itself primary as well.
    QCOMPARE(waitForLine(*second), oneInstance ? QStringLiteral("secondary") : QStringLiteral("primary"));
    if (there == QLatin1String("nothing")) {
        struct stat st;
        // lstat() looks at the entry itself, so a link to a folder would not pass for a folder.
        QCOMPARE(::lstat(name.constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700);
        QCOMPARE(waitForLine(*first), QStringLiteral("activated restored"));
    }
    if (other) {
        // Neither start came near the other user's sockets.
        QVERIFY(other->waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(other->readAllStandardOutput()).trimmed(),
                 QStringLiteral("connections 0 bytes 0"));
    }
    stop(*first);
    stop(*second);
}

void InstanceChannelTest::peerOfAnotherUserIsRefused_data() {
    QTest::addColumn<bool>("otherIsServer");
    QTest::newRow("the running instance refuses a client of another user") << false;
    QTest::newRow("a start refuses a server of another user") << true;
}

// The folder already keeps other users out; the check of the peer's user id holds even where it would not.
void InstanceChannelTest::peerOfAnotherUserIsRefused() {
    QFETCH(bool, otherIsServer);
    if (::geteuid() != 0)
        QSKIP("playing another user needs root");
    QTemporaryDir dir;
    // The tag `desk` given to instance_probe is part of the socket's name, so both sides meet at
    // this path.
    const QString socket = dir.filePath(QStringLiteral("parlokeeper-desk.sock"));
    std::unique_ptr<QProcess> first;
    if (otherIsServer) {
        auto other = start(binary("peer_probe"), {QStringLiteral("serve"), QString::number(kNobody), socket});
        QCOMPARE(waitForLine(*other), QStringLiteral("listening"));
        first = probe(dir.path(), QStringLiteral("desk"));
        // Although a server answers at the path, the start becomes primary instead of handing over
        // to it.
        QCOMPARE(waitForLine(*first), QStringLiteral("primary"));
        // It connected, saw another user and sent nothing: no request, no activation token.
        QVERIFY(other->waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(other->readAllStandardOutput()).trimmed(),
                 QStringLiteral("connections 1 bytes 0"));
    } else {
        first = probe(dir.path(), QStringLiteral("desk"));
        QCOMPARE(waitForLine(*first), QStringLiteral("primary"));
        auto other =
            start(binary("peer_probe"), {QStringLiteral("connect"), socket, QString::number(kNobody)});
        QVERIFY(other->waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(other->readAllStandardOutput()).trimmed(), QStringLiteral("dropped"));
        // Nothing may be printed within half a second: the dropped client must not have activated
        // the instance.
        QCOMPARE(waitForLine(*first, 500), QString());
    }
    // A start of this user still hands over.
    auto second = probe(dir.path(), QStringLiteral("desk"));
    QCOMPARE(waitForLine(*second), QStringLiteral("secondary"));
    QCOMPARE(waitForLine(*first), QStringLiteral("activated restored"));
    QVERIFY(second->waitForFinished(5000));
    stop(*first);
}

void InstanceChannelTest::oversizedRequestsAndIdleConnectionsAreDropped() {
    QTemporaryDir dir;
    auto first = probe(dir.path(), QStringLiteral("desk"));
    QCOMPARE(waitForLine(*first), QStringLiteral("primary"));
    const qint64 pid = first->processId();
    const QString socket = dir.filePath(QStringLiteral("parlokeeper-desk.sock"));
    // Measured once the instance has reported itself, so that the memory and descriptors of its
    // own start are not counted as growth.
    const qint64 residentBefore = residentKiB(pid);
    const int descriptorsBefore = openDescriptors(pid);

    // 100 MB without a line feed: the instance stops reading at 4 KiB and drops the connection.
    constexpr qint64 request = 100LL << 20;
    const int flood = connectTo(socket);
    QVERIFY(flood >= 0);
    // If the instance stopped reading but kept the connection open, send() would block for ever;
    // after five seconds it fails instead and the loop ends.
    const timeval patience{5, 0};
    ::setsockopt(flood, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    const std::vector<char> chunk(1 << 20, 'x');
    qint64 sent = 0;
    while (sent < request) {
        // Writing to a connection the other end has closed raises SIGPIPE, which would end the
        // test program; with this flag send() returns an error.
        const ssize_t done = ::send(flood, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        if (done <= 0)
            break;
        sent += done;
    }
    ::close(flood);
    // `sent` counts what the kernel's socket buffers accepted, which may be far more than the
    // instance read, so the bound is a generous tenth, 10,485,760 bytes.
    QVERIFY2(sent < request / 10, qPrintable(QStringLiteral("%1 bytes taken").arg(sent)));
    const qint64 grown = residentKiB(pid) - residentBefore;
    qInfo("100 MB request: %lld bytes taken, resident memory %+lld KiB", sent, grown);
    QVERIFY2(grown < 8 * 1024, qPrintable(QStringLiteral("resident memory grew by %1 KiB").arg(grown)));

    // 1,000 connections that send nothing: none is held more than two seconds.
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    // This process needs 1,000 sockets at once, close to a common soft limit of 1024. The limit is
    // raised to 4096 or to the hard limit if that is lower, and a higher one is kept: 8192 stays
    // 8192. The instance is already running and keeps its own limit.
    limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, 4096));
    ::setrlimit(RLIMIT_NOFILE, &limit);
    std::vector<int> idle;
    for (int k = 0; k < 1000; ++k) {
        const int fd = connectTo(socket);
        QVERIFY2(fd >= 0, qPrintable(QStringLiteral("connection %1: %2").arg(k).arg(qt_error_string(errno))));
        idle.push_back(fd);
    }
    qInfo("1,000 idle connections: %d descriptors before, %d with them open", descriptorsBefore,
          openDescriptors(pid));
    // The count must fall back to what it was before the flood, so that connection has to be gone
    // too.
    QTRY_VERIFY_WITH_TIMEOUT(openDescriptors(pid) <= descriptorsBefore, 5000);
    int closed = 0;
    for (const int fd : idle) {
        // Seen from the client's end, each connection must read as ended; the falling count above
        // shows only the instance's side.
        closed += closedByPeer(fd) ? 1 : 0;
        ::close(fd);
    }
    QCOMPARE(closed, 1000);

    // The channel still serves a real start.
    auto second = probe(dir.path(), QStringLiteral("desk"));
    QCOMPARE(waitForLine(*second), QStringLiteral("secondary"));
    QCOMPARE(waitForLine(*first), QStringLiteral("activated restored"));
    QVERIFY(second->waitForFinished(5000));
    stop(*first);
}

// No window is needed here, but binary() relies on the QCoreApplication this macro creates.
QTEST_GUILESS_MAIN(InstanceChannelTest)
#include "InstanceChannelTest.moc"
