/*
 * Judges paths by where they end once links are resolved, by comparing canonical path text. One
 * check resolves both the store root and a target and asks whether the first is a parent of the
 * second; the other tests a configured root against the system's folders. Nothing is cached, so
 * each answer holds only for the links as they stand at the call.
 */
#include "store/StoreBounds.h"

#include "store/FileSystem.h"

#include <QDir>
#include <QFileInfo>

namespace store {

namespace {

Qt::CaseSensitivity pathCase() {
#ifdef Q_OS_WIN
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

// The path with every link resolved; empty when it cannot be told.
QString resolved(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    // exists() follows links, so a link that gets here has no reachable target.
    if (fs::isLink(path))
        return {};
    // A new file takes its folder's real place: if F links to /mnt/x, F/new.txt resolves to
    // /mnt/x/new.txt. A missing folder gives an empty result.
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + info.fileName();
}

} // namespace

bool liesInsideStore(const QString& storeRoot, const QString& path) {
    const QString root = QFileInfo(storeRoot).canonicalFilePath();
    const QString target = resolved(path);
    if (root.isEmpty() || target.isEmpty())
        return false;
    // The closing slash keeps /data/store2/a out of /data/store. It also means that the root does
    // not lie inside itself.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return target.startsWith(prefix, pathCase());
}

namespace {

bool isSystemFolder(const QString& canonical) {
#ifdef Q_OS_WIN
    if (QDir(canonical).isRoot())
        return true;
    const QString windows = QDir::fromNativeSeparators(qEnvironmentVariable("SystemRoot"));
    return !windows.isEmpty() && (canonical.compare(windows, Qt::CaseInsensitive) == 0 ||
                                  canonical.startsWith(windows + QLatin1Char('/'), Qt::CaseInsensitive));
#else
    static const char* const system[] = {"/proc", "/dev", "/sys",  "/run", "/etc",
                                         "/usr",  "/bin", "/sbin", "/lib", "/boot"};
    if (canonical == QLatin1String("/"))
        return true;
    for (const char* folder : system) {
        // Matches whole path components: /dev and /dev/shm count, /devices does not.
        const QLatin1String name(folder);
        if (canonical == name || canonical.startsWith(QString(name) + QLatin1Char('/')))
            return true;
    }
    return false;
#endif
}

} // namespace

RootProblem storeRootProblem(const QString& storeRoot) {
    QString path = storeRoot;
    // With a trailing slash the system would follow a link instead of looking at the link itself.
    // A lone "/" is kept.
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    const QFileInfo info(path);
    if (!info.exists()) {
        // A link whose end cannot be reached: it leads nowhere, or to itself.
        if (fs::isLink(path))
            return RootProblem::Loop;
        // A missing path has no canonical form, so its cleaned absolute path is judged:
        // /home/../etc/new counts as /etc/new.
        return isSystemFolder(QDir::cleanPath(info.absoluteFilePath())) ? RootProblem::SystemFolder
                                                                        : RootProblem::None;
    }
    if (!info.isDir())
        return RootProblem::File;
    return isSystemFolder(info.canonicalFilePath()) ? RootProblem::SystemFolder : RootProblem::None;
}

QString outsideStoreReason() {
    return QStringLiteral("It leads out of the folder of texts through a link: nothing is written there.");
}

} // namespace store
