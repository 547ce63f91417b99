#include "app/SingleInstance.h"

#include "app/InstanceChannel.h"
#include "ui/WindowActivation.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

// "activate" and a line feed, or "activate", a tab, the activation token and a line feed.
const QByteArray activateRequest = "activate\n";
const QByteArray activateWithToken = "activate\t";
const QByteArray activateReply = "ok\n";
// "pick", a tab, the activation token (possibly empty), a line feed.
const QByteArray pickRequest = "pick\t";
const QByteArray pickReply = "shown\n";
// Activation tokens are short; a longer line is not ours.
constexpr qint64 kMaxRequest = 4096;
// A request comes whole at once; a connection that sends no line within this time is dropped.
constexpr int kIdleMs = 2000;
// Starts come one at a time; more connections at once than this are not starts.
constexpr int kMaxConnections = 16;

QByteArray requestLine(SingleInstance::Request request) {
    QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    token.replace('\t', "").replace('\n', "").replace('\r', "");
    token = token.left(kMaxRequest - 16);
    if (request == SingleInstance::Request::Pick)
        return pickRequest + token + '\n';
    return token.isEmpty() ? activateRequest : activateWithToken + token + '\n';
}

bool answered(const QByteArray& request, const QByteArray& reply) {
    return reply == (request.startsWith(pickRequest) ? pickReply : activateReply);
}

// The token a request line carries after its tab, without the line feed.
QString tokenOf(const QByteArray& line, const QByteArray& head) {
    return QString::fromUtf8(line.mid(head.size()).chopped(1));
}

} // namespace

SingleInstance::SingleInstance(const QString& dir, const QString& tag, std::unique_ptr<HandOver> claimed,
                               QObject* parent)
    : QObject(parent),
#ifdef Q_OS_WIN
      socketName_(QStringLiteral("parlokeeper-") + instancechannel::userMark() + QLatin1Char('-') + tag),
#else
      socketName_(HandOver::socketPath(dir, tag)),
#endif
      lock_(HandOver::lockPath(dir, tag)),
      handOver_(claimed ? std::move(claimed) : std::make_unique<HandOver>(dir, tag)),
      private_(instancechannel::makePrivateFolder(dir)) {
    if (!private_)
        qWarning("Parlokeeper: %s: running on its own, without the single-instance channel",
                 dir.isEmpty() ? "no private folder of this user's for the single-instance channel"
                               : qPrintable(dir + QStringLiteral(" is not a private folder of this user's")));
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

SingleInstance::~SingleInstance() {
    // The connections still open go first, while the count they keep is still there.
    for (QLocalSocket* socket : server_.findChildren<QLocalSocket*>()) {
        socket->disconnect(this);
        delete socket;
    }
    server_.close();
    lock_.unlock();
}

HandOver::Role SingleInstance::claimEarly(HandOver& handOver, const QString& dir, Request request,
                                          bool& done) {
    // Without a private folder there is no channel: SingleInstance says so once Qt runs.
    if (!instancechannel::makePrivateFolder(dir))
        return HandOver::Role::Undecided;
    const QByteArray line = requestLine(request);
    const HandOver::Role role = handOver.claim(line);
    done = answered(line, handOver.reply());
    return role;
}

SingleInstance::Role SingleInstance::claim(Request request) {
    // A folder others can reach could hold anyone's socket and lock: no channel at all is safer.
    if (!private_)
        return Role::Primary;
    HandOver::Role role = handOver_->role();
    if (role == HandOver::Role::Undecided) {
        const QByteArray line = requestLine(request);
        role = handOver_->claim(line);
        requestDone_ = answered(line, handOver_->reply());
    }
    if (role == HandOver::Role::Secondary)
        return Role::Secondary;
    if (role == HandOver::Role::Primary) {
        // The socket the hand-over opened; connections that came since wait in its backlog.
        const int listener = handOver_->takeListener();
        if (listener >= 0)
            server_.listen(listener);
        return Role::Primary;
    }
    return claimHere(request);
}

// Where the channel is a named pipe that Qt makes (Windows), the claim runs once Qt does.
SingleInstance::Role SingleInstance::claimHere(Request request) {
    const QDeadlineTimer deadline(8000);
    const QByteArray line = requestLine(request);
    while (true) {
        if (askRunningInstance(line, 1000))
            return Role::Secondary;
        const InstanceLock::Outcome outcome = lock_.tryLock();
        if (outcome == InstanceLock::Outcome::Taken) {
            listen();
            return Role::Primary;
        }
        if (outcome == InstanceLock::Outcome::Failed || deadline.hasExpired()) {
            // The lock cannot be taken and nobody answers (an unwritable folder, a hung process):
            // running is better than refusing to start.
            return Role::Primary;
        }
        // Another process holds the lock and is still starting; it listens right after taking it.
        QThread::msleep(50);
    }
}

bool SingleInstance::askRunningInstance(const QByteArray& request, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(socketName_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // A server of another user gets nothing, not even the request and its activation token.
    if (!instancechannel::peerIsThisUser(socket.socketDescriptor())) {
        socket.abort();
        return false;
    }
    socket.write(request);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running instance may be busy starting; the request waits in the socket until it reads it.
    const QDeadlineTimer deadline(timeoutMs);
    while (!socket.canReadLine() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    requestDone_ = answered(request, socket.readLine(64));
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::listen() {
    // A socket file left by a crash would make listen() fail; we hold the lock, so it is not in use.
    QLocalServer::removeServer(socketName_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(socketName_);
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        ++connections_;
        connect(socket, &QObject::destroyed, this, [this] { --connections_; });
        if (connections_ > kMaxConnections || !instancechannel::peerIsThisUser(socket->socketDescriptor())) {
            drop(socket);
            continue;
        }
        // What waits unread stays under the cap: a longer line is not a request.
        socket->setReadBufferSize(kMaxRequest);
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, this, [this, socket] {
            // A line that came while the window was busy is still answered.
            if (!serve(socket))
                drop(socket);
        });
        idle->start(kIdleMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
            if (serve(socket))
                idle->stop();
            else if (socket->bytesAvailable() >= kMaxRequest)
                drop(socket);
        });
    }
}

bool SingleInstance::serve(QLocalSocket* socket) {
    if (!socket->canReadLine())
        return false;
    const QByteArray line = socket->readLine(kMaxRequest);
    if (line == activateRequest || (line.startsWith(activateWithToken) && line.endsWith('\n'))) {
        socket->write(activateReply);
        socket->flush();
        emit activationRequested(line == activateRequest ? QString() : tokenOf(line, activateWithToken));
    } else if (line.startsWith(pickRequest) && line.endsWith('\n')) {
        // Answered once the request is taken, so that the asking process can tell.
        emit pickRequested(tokenOf(line, pickRequest));
        socket->write(pickReply);
        socket->flush();
    }
    socket->disconnectFromServer();
    return true;
}

void SingleInstance::drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

QString defaultInstanceDir() {
    return instancechannel::sessionFolder();
}

QString defaultInstanceTag() {
    // The user is implied by the folder (and by the pipe's name on Windows); the desktop by the display
    // the process runs on.
    QByteArray who = qgetenv("USER");
    if (who.isEmpty())
        who = qgetenv("USERNAME");
    who += '|';
    who += qgetenv("WAYLAND_DISPLAY");
    who += '|';
    who += qgetenv("DISPLAY");
    who += '|';
    who += qgetenv("SESSIONNAME");
    return QString::fromLatin1(QCryptographicHash::hash(who, QCryptographicHash::Sha1).toHex().left(16));
}

void bringToFront(QWidget* window, const QByteArray& activationToken) {
    if (!window)
        return;
    // A question being asked stays in front of the window it belongs to, and takes the token.
    QWidget* modal = QApplication::activeModalWidget();
    // Still starting (a message of the start-up may be open): the window shows itself when ready.
    if (window->isVisible()) {
        if (window->isMinimized())
            window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->raise();
        if (modal)
            window->activateWindow();
        else
            activation::activateWhenExposed(*window, activationToken);
    }
    if (modal) {
        modal->raise();
        activation::activateWhenExposed(*modal, activationToken);
    }
}
