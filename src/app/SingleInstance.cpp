#include "app/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

namespace {

const QByteArray activateRequest = "activate\n";
const QByteArray activateReply = "ok\n";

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

SingleInstance::Role SingleInstance::claim() {
    const QDeadlineTimer deadline(8000);
    while (true) {
        if (askRunningInstance(1000))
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

bool SingleInstance::askRunningInstance(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(socketName_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(activateRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running instance may be busy starting; the request waits in the socket until it reads it.
    socket.waitForReadyRead(timeoutMs);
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
            const QByteArray line = socket->readLine(64);
            if (line == activateRequest) {
                socket->write(activateReply);
                socket->flush();
                emit activationRequested();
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

void bringToFront(QWidget* window) {
    if (!window)
        return;
    // Still starting (a message of the start-up may be open): the window shows itself when ready.
    if (window->isVisible()) {
        if (window->isMinimized())
            window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->raise();
        window->activateWindow();
    }
    // A question being asked stays in front of the window it belongs to.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}
