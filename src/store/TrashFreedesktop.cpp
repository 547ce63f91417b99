// The desktop's trash on Linux and the other freedesktop.org systems, written by us: Qt 6.4's own loops
// forever on a name its record cannot hold, writes Path= without escaping and reports success with an
// empty record. An entry goes to files/ and its record to info/<name>.trashinfo, of the home trash when the
// entry is on the home trash's volume, else of the trash at the top of the entry's volume.
#include "store/FileSystem.h"

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store::fs {

namespace {

constexpr QByteArrayView infoSuffix = ".trashinfo";

bool deviceOf(const QByteArray& path, dev_t* device) {
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return false;
    *device = st.st_dev;
    return true;
}

QByteArray parentOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArray(".");
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// A folder of the trash: made private when missing, and only used when it is a real folder of ours.
bool ownFolder(const QByteArray& path) {
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    if (::lstat(path.constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        errno = EACCES;
        return false;
    }
    return true;
}

bool makeTrash(const QByteArray& trash) {
    return ownFolder(trash) && ownFolder(trash + "/files") && ownFolder(trash + "/info");
}

// The nearest folder of the path that exists: the home trash is made on first use, up from there.
QByteArray existingAncestor(QByteArray path) {
    struct stat st;
    while (path.size() > 1 && ::stat(path.constData(), &st) != 0)
        path = parentOf(path);
    return path;
}

struct TrashPlace {
    QByteArray dir;    // the trash folder, holding files/ and info/
    QByteArray topdir; // the volume's top folder for a top-folder trash (Path= is relative to it), else empty
};

// The top of the volume that holds `dir`: the last folder up the path on the same device.
QByteArray volumeTop(QByteArray dir, dev_t device) {
    while (dir != "/") {
        const QByteArray up = parentOf(dir);
        dev_t upDevice;
        if (!deviceOf(up, &upDevice) || upDevice != device)
            break;
        dir = up;
    }
    return dir;
}

// $topdir/.Trash/$uid when the administrator made $topdir/.Trash (a sticky folder, not a link), else
// $topdir/.Trash-$uid.
bool topdirTrash(const QByteArray& topdir, TrashPlace* place) {
    const QByteArray base = topdir == "/" ? QByteArray() : topdir;
    const QByteArray uid = QByteArray::number(::getuid());
    struct stat st;
    const QByteArray shared = base + "/.Trash";
    if (::lstat(shared.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) &&
        makeTrash(shared + '/' + uid)) {
        *place = {shared + '/' + uid, topdir};
        return true;
    }
    if (!makeTrash(base + "/.Trash-" + uid))
        return false;
    *place = {base + "/.Trash-" + uid, topdir};
    return true;
}

// The trash that can take an entry of the folder `parent` (a real path) by a rename.
bool trashFor(const QByteArray& parent, TrashPlace* place) {
    dev_t device;
    if (!deviceOf(parent, &device))
        return false;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty()) {
        const QByteArray home = QFile::encodeName(data) + "/Trash";
        dev_t homeDevice;
        if (deviceOf(existingAncestor(home), &homeDevice) && homeDevice == device) {
            *place = {home, {}};
            return QDir().mkpath(data) && makeTrash(home);
        }
    }
    return topdirTrash(volumeTop(parent, device), place);
}

// The record's Path=: escaped as a URL path, so that any byte, a line break too, survives.
QByteArray recordPath(const QByteArray& original, const TrashPlace& place) {
    QByteArray path = original;
    if (!place.topdir.isEmpty()) {
        const QByteArray top = place.topdir == "/" ? QByteArray("/") : place.topdir + '/';
        path = original.mid(top.size());
    }
    return path.toPercentEncoding("/");
}

QByteArray recordFor(const QByteArray& original, const TrashPlace& place) {
    const QByteArray date =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1();
    return "[Trash Info]\nPath=" + recordPath(original, place) + "\nDeletionDate=" + date + '\n';
}

// The start of a name cut to at most `length` bytes, never inside a UTF-8 sequence.
QByteArray cutName(const QByteArray& name, qsizetype length) {
    length = std::clamp<qsizetype>(length, 0, name.size());
    while (length > 0 && length < name.size() && (static_cast<unsigned char>(name.at(length)) & 0xC0) == 0x80)
        --length;
    return name.left(length);
}

// The name of the n-th try in the trash (n from 1), at most `limit` bytes: the entry's own name, then
// "name (2).txt"...; a name too long keeps its beginning and its extension around "…".
QByteArray trashName(const QByteArray& name, int n, qsizetype limit) {
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArray ext = dot > 0 && name.size() - dot <= 16 ? name.mid(dot) : QByteArray();
    const QByteArray stem = name.left(name.size() - ext.size());
    const QByteArray number = n > 1 ? " (" + QByteArray::number(n) + ')' : QByteArray();
    if (stem.size() + number.size() + ext.size() <= limit)
        return stem + number + ext;
    const QByteArray ellipsis = "\xE2\x80\xA6";
    return cutName(stem, limit - number.size() - ext.size() - ellipsis.size()) + ellipsis + number + ext;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Writes the whole record to a new file; the file is gone again when any step fails.
bool writeRecord(const QByteArray& path, const QByteArray& record) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = writeAll(fd, record) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
    if (ok && st.st_size != record.size()) {
        errno = EIO;
        ok = false;
    }
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        const int reason = errno;
        ::unlink(path.constData());
        errno = reason;
    }
    return ok;
}

bool entryExists(const QByteArray& path) {
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// One try under one name: the record first, then the entry; false with errno, nothing left behind.
bool tryName(const QByteArray& original, const TrashPlace& place, const QByteArray& name, TrashedEntry* out) {
    const QByteArray info = place.dir + "/info/" + name + infoSuffix.toByteArray();
    const QByteArray target = place.dir + "/files/" + name;
    if (entryExists(target)) {
        errno = EEXIST;
        return false;
    }
    if (!writeRecord(info, recordFor(original, place)))
        return false;
    if (!moveNoReplace(QFile::decodeName(original), QFile::decodeName(target))) {
        const int reason = errno;
        ::unlink(info.constData());
        errno = reason;
        return false;
    }
    *out = {QFile::decodeName(target), QFile::decodeName(info)};
    return true;
}

// Tries the names in turn; a file system that refuses a name as too long gets shorter ones.
bool moveInto(const QByteArray& original, const TrashPlace& place, TrashedEntry* out) {
    const QByteArray name = original.mid(original.lastIndexOf('/') + 1);
    const long max = ::pathconf((place.dir + "/info").constData(), _PC_NAME_MAX);
    qsizetype limit = (max > 0 ? qsizetype(max) : NAME_MAX) - infoSuffix.size();
    for (int n = 1; n <= 1000 && limit >= 32;) {
        if (tryName(original, place, trashName(name, n, limit), out))
            return true;
        if (errno == ENAMETOOLONG)
            limit = limit * 3 / 4;
        else if (errno == EEXIST)
            ++n;
        else
            return false;
    }
    return false;
}

} // namespace

bool moveToTrash(const QString& path, TrashedEntry* trashed) {
    QByteArray given = QFile::encodeName(path);
    while (given.size() > 1 && given.endsWith('/'))
        given.chop(1);
    const QByteArray name = given.mid(given.lastIndexOf('/') + 1);
    char* real = ::realpath(parentOf(given).constData(), nullptr);
    if (!real || name.isEmpty() || name == "." || name == "..") {
        std::free(real);
        errno = real ? EINVAL : errno;
        return false;
    }
    const QByteArray parent(real);
    std::free(real);
    TrashPlace place;
    if (!trashFor(parent, &place))
        return false;
    TrashedEntry entry;
    if (!moveInto((parent == "/" ? QByteArray() : parent) + '/' + name, place, &entry))
        return false;
    if (trashed)
        *trashed = entry;
    return true;
}

bool putBack(const TrashedEntry& trashed, const QString& path) {
    if (!moveNoReplace(trashed.trashedPath, path))
        return false;
    ::unlink(QFile::encodeName(trashed.infoPath).constData());
    return true;
}

} // namespace store::fs

#endif
