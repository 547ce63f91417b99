#pragma once

#include "app/HandOver.h"
#include "app/InstanceLock.h"

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <memory>

class QLocalSocket;
class QWidget;

// One running instance per user and desktop. The first process takes a lock file and listens on a local
// socket beside it; a later process finds the socket, asks the first one to come to the front, and ends.
// A crashed process leaves no lock behind: the system lets go of it.
// The channel is this user's alone: the folder must be private (see instancechannel), and each side
// talks only to a process of the same user. A request is one short line: a longer one, or a connection
// that has not sent its line within two seconds, is dropped.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Primary,  // this process is the running instance
        Secondary // another instance runs and has been asked to come to the front
    };

    // dir: a folder private to the user, made if missing; tag: tells the desktops apart. When dir is empty
    // or not private, there is no channel: every process is the running instance.
    // `claimed`: a hand-over that claimed already, before Qt started (see claimEarly); claim() then
    // keeps the role it decided.
    SingleInstance(const QString& dir, const QString& tag, std::unique_ptr<HandOver> claimed = nullptr,
                   QObject* parent = nullptr);
    ~SingleInstance() override;

    // What a later process asks of the running instance.
    enum class Request {
        Activate, // come to the front
        Pick      // show the quick picker
    };

    // Decides this process's role; blocks for at most a few seconds while another instance starts.
    // A secondary process has handed `request` over to the running instance.
    Role claim(Request request = Request::Activate);
    // After claim() returned Secondary: whether the running instance said it took the request.
    bool requestDone() const { return requestDone_; }

    // Before any QApplication exists: claims with `handOver` for the private folder `dir` (Unix). After
    // Secondary, `done` tells whether the running instance said it took the request.
    static HandOver::Role claimEarly(HandOver& handOver, const QString& dir, Request request, bool& done);

signals:
    // `activationToken`: the token the desktop gave the asking process (XDG_ACTIVATION_TOKEN), if any.
    void activationRequested(const QString& activationToken);
    // `activationToken`: the token the desktop gave the asking process (XDG_ACTIVATION_TOKEN), if any.
    void pickRequested(const QString& activationToken);

private:
    bool askRunningInstance(const QByteArray& request, int timeoutMs);
    Role claimHere(Request request);
    void listen();
    void onNewConnection();
    // Answers the request the connection holds once its line is whole; true once answered.
    bool serve(QLocalSocket* socket);
    void drop(QLocalSocket* socket);

    QString socketName_;
    InstanceLock lock_; // Windows: the Unix lock is the hand-over's
    std::unique_ptr<HandOver> handOver_;
    HandOver::Role early_ = HandOver::Role::Undecided;
    QLocalServer server_;
    bool requestDone_ = false;
    bool private_ = false;
    int connections_ = 0;
};

// The folder and tag for this user's session on this desktop.
QString defaultInstanceDir();
QString defaultInstanceTag();

// Restores the window from minimised, puts it on top and gives it the focus; an open modal dialog comes
// on top of it. A window not shown yet is left alone. `activationToken`: see SingleInstance.
void bringToFront(QWidget* window, const QByteArray& activationToken = QByteArray());
