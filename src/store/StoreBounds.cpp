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
    if (fs::isLink(path))
        return {};
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + info.fileName();
}

} // namespace

bool liesInsideStore(const QString& storeRoot, const QString& path) {
    const QString root = QFileInfo(storeRoot).canonicalFilePath();
    const QString target = resolved(path);
    if (root.isEmpty() || target.isEmpty())
        return false;
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return target.startsWith(prefix, pathCase());
}

QString outsideStoreReason() {
    return QStringLiteral("It leads out of the folder of texts through a link: nothing is written there.");
}

} // namespace store
