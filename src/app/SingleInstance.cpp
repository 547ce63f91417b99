#include "app/SingleInstance.h"

#include "ui/WindowActivation.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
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

QByteArray requestLine(SingleInstance::Request request) {
    QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    token.replace('\t', "").replace('\n', "").replace('\r', "");
    token = token.left(kMaxRequest - 16);
    if (request == SingleInstance::Request::Pick)
        return pickRequest + token + '\n';
    return token.isEmpty() ? activateRequest : activateWithToken + token + '\n';
}

// The token a request line carries after its tab, without the line feed.
QString tokenOf(const QByteArray& line, const QByteArray& head) {
    return QString::fromUtf8(line.mid(head.size()).chopped(1));
}

} // namespace

SingleInstance::SingleInstance(const QString& dir, const QString& tag, QObject* parent)
    : QObject(parent),
#ifdef Q_OS_WIN
      socketName_(QStringLiteral("parlokeeper-") + tag),
#else
      socketName_(QDir(dir).filePath(QStringLiteral("parlokeeper-") + tag + QStringLiteral(".sock"))),
#endif
      lock_(QDir(dir).filePath(QStringLiteral("parlokeeper-") + tag + QStringLiteral(".lock"))) {
    QDir().mkpath(dir);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

SingleInstance::~SingleInstance() {
    server_.close();
    lock_.unlock();
}

SingleInstance::Role SingleInstance::claim(Request request) {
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
    socket.write(request);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running instance may be busy starting; the request waits in the socket until it reads it.
    const QDeadlineTimer deadline(timeoutMs);
    while (!socket.canReadLine() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    const QByteArray reply = socket.readLine(64);
    requestDone_ = reply == (request.startsWith(pickRequest) ? pickReply : activateReply);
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
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray line = socket->readLine(kMaxRequest);
            if (line == activateRequest || (line.startsWith(activateWithToken) && line.endsWith('\n'))) {
                socket->write(activateReply);
                socket->flush();
                emit activationRequested(line == activateRequest ? QString()
                                                                 : tokenOf(line, activateWithToken));
            } else if (line.startsWith(pickRequest) && line.endsWith('\n')) {
                // Answered once the request is taken, so that the asking process can tell.
                emit pickRequested(tokenOf(line, pickRequest));
                socket->write(pickReply);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

QString defaultInstanceDir() {
#ifdef Q_OS_WIN
    // Qt's runtime location is the profile root there; the lock belongs with the local application data.
    const QString localData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!localData.isEmpty())
        return localData + QStringLiteral("/Parlokeeper");
#endif
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

QString defaultInstanceTag() {
    // The user is implied by the folder (or named here where the folder is shared); the desktop by the
    // display the process runs on.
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
