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
    // Qt's runtime location is the profile root there; the lock belongs with the local application data.
    const QString localData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return localData.isEmpty() ? QString() : localData + QStringLiteral("/Parlokeeper");
}

bool peerIsThisUser(qintptr) {
    return true;
}

QString userMark() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> buffer(size);
    QString mark;
    LPWSTR text = nullptr;
    if (size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
        mark = QString::fromWCharArray(text);
        ::LocalFree(text);
    }
    ::CloseHandle(token);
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
