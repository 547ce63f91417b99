// The floor of a second start: the single-instance request alone, from a process that links nothing
// but the C library. Connects to the running program's socket, sends the request, reads the answer.
//
//   bench_handover_client SOCKET pick|activate      (exit 0 once the program answered as it should)
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (argc != 3 || std::strlen(argv[1]) >= sizeof(sockaddr_un::sun_path))
        return 2;
    const bool pick = std::strcmp(argv[2], "pick") == 0;
    const std::string request = pick ? "pick\t\n" : "activate\n";
    const std::string expected = pick ? "shown\n" : "ok\n";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, argv[1]);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return 1;
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size()))
        return 1;
    std::string reply;
    char buffer[64];
    while (reply.find('\n') == std::string::npos) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        reply.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return reply == expected ? 0 : 1;
}
