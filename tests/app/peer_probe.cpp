// Another local user at the single-instance channel, for the single-instance test (Linux, run as root).
// It takes that user's identity as the system reports it to the other end of a socket (the effective
// user id), while keeping root's file-system identity so that it can reach the test's private folder:
//   peer_probe connect SOCKET UID     connects, sends an activation request, prints "reply <line>" or
//                                     "dropped" when the other end closes without answering
//   peer_probe serve UID SOCKET...    listens on every SOCKET, prints "listening", answers "ok" at once on
//                                     each connection and, after 4 s, prints "connections N bytes M"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

namespace {

bool becomeUser(uid_t uid) {
    // Real and saved ids stay root: that lets the file-system id go back to root.
    if (::setresgid(0, gid_t(uid), 0) != 0 || ::setresuid(0, uid, 0) != 0)
        return false;
    ::setfsuid(0);
    return int(::setfsuid(uid_t(-1))) == 0 && ::geteuid() == uid;
}

sockaddr_un addressOf(const char* path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    return address;
}

long long nowMs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

int connectAs(const char* path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::printf("cannot connect: %s\n", std::strerror(errno));
        return 1;
    }
    const char request[] = "activate\n";
    if (::send(fd, request, sizeof request - 1, MSG_NOSIGNAL) < 0) {
        std::printf("dropped\n");
        return 0;
    }
    std::string reply;
    pollfd wait{fd, POLLIN, 0};
    char buffer[64];
    while (::poll(&wait, 1, 3000) > 0) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        reply.append(buffer, std::size_t(got));
    }
    if (reply.empty())
        std::printf("dropped\n");
    else
        std::printf("reply %s", reply.c_str());
    return 0;
}

int serve(const std::vector<const char*>& paths) {
    std::vector<pollfd> fds;
    for (const char* path : paths) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(path);
        ::unlink(path);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd, 8) != 0) {
            std::printf("cannot listen on %s: %s\n", path, std::strerror(errno));
            return 1;
        }
        ::chmod(path, 0777);
        fds.push_back({fd, POLLIN, 0});
    }
    std::printf("listening\n");
    std::fflush(stdout);
    int connections = 0;
    long long bytes = 0;
    const long long end = nowMs() + 4000;
    while (nowMs() < end) {
        if (::poll(fds.data(), fds.size(), int(end - nowMs())) <= 0)
            continue;
        for (std::size_t k = 0; k < fds.size(); ++k) {
            if (!(fds[k].revents & POLLIN))
                continue;
            const int peer = ::accept(fds[k].fd, nullptr, nullptr);
            if (peer < 0)
                continue;
            ++connections;
            ::send(peer, "ok\n", 3, MSG_NOSIGNAL);
            pollfd wait{peer, POLLIN, 0};
            char buffer[4096];
            while (::poll(&wait, 1, 1000) > 0) {
                const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                bytes += got;
            }
            ::close(peer);
        }
    }
    std::printf("connections %d bytes %lld\n", connections, bytes);
    return 0;
}

} // namespace

// LeakSanitizer cannot look into a process that gave up its user for another (it may no longer read its
// own threads, and stops the process with a fatal error): this probe, which plays another user, is left
// out of the leak check in a sanitizer build.
extern "C" int __lsan_is_turned_off() {
    return 1;
}

int main(int argc, char* argv[]) {
    if (argc < 4)
        return 2;
    const std::string mode = argv[1];
    if (mode == "connect") {
        if (!becomeUser(uid_t(std::atoi(argv[3])))) {
            std::printf("cannot become the other user\n");
            return 3;
        }
        return connectAs(argv[2]);
    }
    if (mode == "serve") {
        if (!becomeUser(uid_t(std::atoi(argv[2])))) {
            std::printf("cannot become the other user\n");
            return 3;
        }
        return serve(std::vector<const char*>(argv + 3, argv + argc));
    }
    return 2;
}
