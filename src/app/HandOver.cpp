#include "app/HandOver.h"

#include "app/InstanceChannel.h"

#include <QDir>
#include <QFile>

#include <utility>

QString HandOver::socketPath(const QString& dir, const QString& tag) {
    return QDir(dir).filePath(QStringLiteral("parlokeeper-") + tag + QStringLiteral(".sock"));
}

QString HandOver::lockPath(const QString& dir, const QString& tag) {
    return QDir(dir).filePath(QStringLiteral("parlokeeper-") + tag + QStringLiteral(".lock"));
}

HandOver::Role HandOver::claim(const QByteArray& requestLine) {
    role_ = decide(requestLine);
    return role_;
}

int HandOver::takeListener() {
    return std::exchange(listener_, -1);
}

#ifdef Q_OS_WIN

HandOver::HandOver(const QString& dir, const QString& tag) : lock_(lockPath(dir, tag)) {}

HandOver::~HandOver() = default;

HandOver::Role HandOver::decide(const QByteArray&) {
    return Role::Undecided;
}

#else

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long one attempt waits for the running instance, and the whole claim for a starting one.
constexpr int kAttemptMs = 1000;
constexpr qint64 kClaimMs = 8000;
constexpr int kRetryMs = 50;
// Starts come one at a time; the backlog holds those that come while the running instance starts.
constexpr int kBacklog = 16;
// The replies are a word and a line feed.
constexpr qsizetype kMaxReply = 64;

qint64 nowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool addressOf(const QByteArray& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

// Waits until `descriptor` is readable, at most until `deadline` (nowMs()).
bool readable(int descriptor, qint64 deadline) {
    while (true) {
        const qint64 left = deadline - nowMs();
        if (left <= 0)
            return false;
        pollfd entry{descriptor, POLLIN, 0};
        const int ready = ::poll(&entry, 1, int(left));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// The connection's timeouts bound a blocking connect (a full backlog) and send.
void setTimeouts(int descriptor, int timeoutMs) {
    const timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    ::setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

bool sendAll(int descriptor, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n =
            ::send(descriptor, bytes.constData() + sent, std::size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// The reply up to its line feed, what came before `deadline`.
QByteArray readReply(int descriptor, qint64 deadline) {
    QByteArray reply;
    char buffer[kMaxReply];
    while (!reply.endsWith('\n') && reply.size() < kMaxReply && readable(descriptor, deadline)) {
        const ssize_t n = ::recv(descriptor, buffer, std::size_t(kMaxReply - reply.size()), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        reply.append(buffer, n);
    }
    return reply;
}

} // namespace

HandOver::HandOver(const QString& dir, const QString& tag)
    : socketPath_(QFile::encodeName(socketPath(dir, tag))), lock_(lockPath(dir, tag)) {}

HandOver::~HandOver() {
    if (listener_ >= 0)
        ::close(listener_);
    // Still under the lock: no later instance has made a socket of its own at this path yet.
    if (bound_)
        ::unlink(socketPath_.constData());
}

HandOver::Role HandOver::decide(const QByteArray& requestLine) {
    const qint64 deadline = nowMs() + kClaimMs;
    while (true) {
        if (ask(requestLine, kAttemptMs))
            return Role::Secondary;
        const InstanceLock::Outcome outcome = lock_.tryLock();
        if (outcome == InstanceLock::Outcome::Taken) {
            // Without a socket the instance still runs; later starts then open windows of their own.
            openListener();
            return Role::Primary;
        }
        // The lock cannot be taken and nobody answers (an unwritable folder, a hung process): running is
        // better than refusing to start.
        if (outcome == InstanceLock::Outcome::Failed || nowMs() > deadline)
            return Role::Primary;
        // Another process holds the lock and is still starting; it listens right after taking it.
        ::usleep(kRetryMs * 1000);
    }
}

bool HandOver::ask(const QByteArray& request, int timeoutMs) {
    sockaddr_un address{};
    if (!addressOf(socketPath_, address))
        return false;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    setTimeouts(descriptor, timeoutMs);
    bool reached = false;
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        // A server of another user gets nothing, not even the request and its activation token.
        instancechannel::peerIsThisUser(descriptor) && sendAll(descriptor, request)) {
        // The running instance may be busy starting; the request waits in the socket until it reads it.
        reply_ = readReply(descriptor, nowMs() + timeoutMs);
        reached = true;
    }
    ::close(descriptor);
    return reached;
}

bool HandOver::openListener() {
    sockaddr_un address{};
    if (!addressOf(socketPath_, address))
        return false;
    // A socket file left by a crash would make bind fail; we hold the lock, so it is not in use.
    ::unlink(socketPath_.constData());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return false;
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(descriptor);
        return false;
    }
    bound_ = true;
    // The folder is private already; the socket is the user's alone as well.
    ::chmod(socketPath_.constData(), S_IRUSR | S_IWUSR);
    if (::listen(descriptor, kBacklog) != 0) {
        ::close(descriptor);
        return false;
    }
    listener_ = descriptor;
    return true;
}

#endif
