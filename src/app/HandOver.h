#pragma once

#include "app/InstanceLock.h"

#include <QByteArray>
#include <QString>

// The single-instance claim in plain system calls, so that it can run before any QApplication exists: a
// second start that reaches the running instance hands its request over and ends without paying for
// Qt's start-up. The first start takes the lock and opens the listening socket here; its SingleInstance
// serves that socket once the event loop runs, and starts that come meanwhile wait in its backlog.
// On Windows the channel is a named pipe that Qt makes: the claim is left to SingleInstance there.
class HandOver {
public:
    enum class Role {
        Primary,   // this process holds the lock and the listening socket
        Secondary, // the running instance got the request
        Undecided  // not decided here (Windows): SingleInstance decides once Qt runs
    };

    // dir: a private folder of the user's (see instancechannel); tag: tells the desktops apart.
    HandOver(const QString& dir, const QString& tag);
    ~HandOver();
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    // Blocks for at most a few seconds while another instance starts. `requestLine`: one line, ending
    // with a line feed, that a secondary process hands over.
    Role claim(const QByteArray& requestLine);
    // What claim() decided; Undecided before it.
    Role role() const { return role_; }
    // After Secondary: the reply the running instance gave (empty when it gave none in time).
    const QByteArray& reply() const { return reply_; }
    // After Primary: the listening socket, given to whoever serves it; -1 once taken or when none.
    int takeListener();

    // Where the channel lives on Unix, for a folder and tag.
    static QString socketPath(const QString& dir, const QString& tag);
    static QString lockPath(const QString& dir, const QString& tag);

private:
    Role decide(const QByteArray& requestLine);
    bool ask(const QByteArray& request, int timeoutMs);
    bool openListener();

    QByteArray socketPath_;
    InstanceLock lock_;
    QByteArray reply_;
    Role role_ = Role::Undecided;
    int listener_ = -1;
    bool bound_ = false;
};
