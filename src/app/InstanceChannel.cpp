#include "app/InstanceChannel.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_WIN

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <sddl.h>

#include <vector>

namespace instancechannel {

bool makePrivateFolder(const QString& path) {
    return !path.isEmpty() && QDir().mkpath(path);
}

QString sessionFolder() {
    // The user's own temporary folder (inside the profile, closed to other users): the lock file goes
    // when the program ends, and no folder is left behind, so a portable copy leaves nothing on the
    // computers it ran on.
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

namespace {

// The user a process runs as, read into `buffer` (a TOKEN_USER); false when the process cannot be asked.
bool userOf(HANDLE process, std::vector<char>& buffer) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token))
        return false;
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    buffer.resize(size);
    const bool known = size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    ::CloseHandle(token);
    return known;
}

PSID sidIn(std::vector<char>& buffer) {
    return reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
}

} // namespace

bool peerIsThisUser(qintptr descriptor) {
    // The pipe's default security already keeps other users out; this holds when another user made the
    // pipe first. A process of another user cannot even be asked who it is.
    const HANDLE pipe = reinterpret_cast<HANDLE>(descriptor);
    ULONG server = 0;
    ULONG client = 0;
    if (!::GetNamedPipeServerProcessId(pipe, &server) || !::GetNamedPipeClientProcessId(pipe, &client))
        return false;
    const HANDLE peer = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                      server == ::GetCurrentProcessId() ? client : server);
    if (!peer)
        return false;
    std::vector<char> theirs;
    std::vector<char> ours;
    const bool same =
        userOf(peer, theirs) && userOf(::GetCurrentProcess(), ours) && ::EqualSid(sidIn(theirs), sidIn(ours));
    ::CloseHandle(peer);
    return same;
}

QString userMark() {
    std::vector<char> buffer;
    LPWSTR text = nullptr;
    if (!userOf(::GetCurrentProcess(), buffer) || !::ConvertSidToStringSidW(sidIn(buffer), &text))
        return {};
    const QString mark = QString::fromWCharArray(text);
    ::LocalFree(text);
    return mark;
}

} // namespace instancechannel

#else

#include <QFile>

#include <cerrno>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace instancechannel {

namespace {

bool isPrivateFolder(const QByteArray& path) {
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The name Qt gives this user's runtime folder when XDG_RUNTIME_DIR is unset.
QString userName() {
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QFile::decodeName(entry->pw_name);
    return QString::number(::geteuid());
}

} // namespace

bool makePrivateFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateFolder(name);
}

QString sessionFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(QFile::encodeName(runtime)))
        return runtime;
    // Without one, the folder Qt falls back to, in the shared temporary folder. Anyone may have made it
    // first: it counts only if it is this user's and closed to the others.
    const QString fallback = QDir::tempPath() + QStringLiteral("/runtime-") + userName();
    return makePrivateFolder(fallback) ? fallback : QString();
}

bool peerIsThisUser(qintptr descriptor) {
#ifdef SO_PEERCRED
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return false;
    return peer.uid == ::geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid(int(descriptor), &uid, &gid) == 0 && uid == ::geteuid();
#endif
}

QString userMark() {
    return {};
}

} // namespace instancechannel

#endif
