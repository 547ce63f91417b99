/*
 * Converts the store root between the absolute path in use and the text kept in the settings,
 * comparing path text without touching the disk. Only the search for a moved root asks whether
 * folders exist, and it takes the first match.
 */
#include "settings/PortableRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace settings {

namespace {

// Windows compares paths without regard to letter case, and "C:\x" and "C:/x" name the same folder.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

// Cleaning also drops a final slash, except on a bare root such as "/", so withSlash has to check
// before adding one.
QString cleaned(const QString& path) {
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

QString withSlash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace

QString storedRootText(const QString& root, const QString& baseDir) {
    if (baseDir.isEmpty() || QDir::isRelativePath(root))
        return root;
    const QString base = cleaned(baseDir);
    const QString path = cleaned(root);
    // An empty text would come back from resolvedRoot as no root at all; "./" resolves to the base
    // folder itself.
    if (path.compare(base, kPathCase) == 0)
        return QStringLiteral("./");
    // The slash keeps "/apps/tool2" from passing as a folder inside "/apps/tool".
    if (!path.startsWith(withSlash(base), kPathCase))
        return root;
    return withSlash(path.mid(withSlash(base).size()));
}

QString resolvedRoot(const QString& stored, const QString& baseDir) {
    if (baseDir.isEmpty() || stored.isEmpty() || !QDir::isRelativePath(stored))
        return stored;
    return withSlash(QDir::cleanPath(withSlash(cleaned(baseDir)) + QDir::fromNativeSeparators(stored)));
}

QString movedRoot(const QString& goneRoot, const QString& baseDir) {
    if (baseDir.isEmpty() || QDir::isRelativePath(goneRoot))
        return {};
    QStringList parts = cleaned(goneRoot).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A drive ("E:") is the part that changes; it is never part of the place beside the executable.
    if (!parts.isEmpty() && parts.constFirst().endsWith(QLatin1Char(':')))
        parts.removeFirst();
    const QString base = withSlash(cleaned(baseDir));
    // Longest tail first: for "/old/tool/Canneds" it tries "old/tool/Canneds", "tool/Canneds",
    // then "Canneds" under the base. The base alone is not tried.
    for (qsizetype first = 0; first < parts.size(); ++first) {
        const QString candidate = base + parts.mid(first).join(QLatin1Char('/'));
        if (QFileInfo(candidate).isDir())
            return withSlash(candidate);
    }
    return {};
}

bool samePath(const QString& a, const QString& b) {
    return cleaned(a).compare(cleaned(b), kPathCase) == 0;
}

} // namespace settings
