#include "store/Paths.h"

#include <QDir>

namespace store {

QChar pathSeparator() {
    return QDir::separator();
}

QString WithTrailingSeparator(const QString& path) {
    qsizetype begin = 0;
    qsizetype end = path.size();
    while (begin < end && path.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && path.at(end - 1).unicode() <= 32)
        --end;
    QString result = path.mid(begin, end - begin);
    // "/" ends a path on Windows as well: a root written as "C:/Canneds/" gets no second separator.
    if (!result.endsWith(pathSeparator()) && !result.endsWith(QLatin1Char('/')))
        result += pathSeparator();
    return result;
}

QString forumPath(const QString& storeRoot, const QString& forum) {
    return storeRoot + forum;
}

QString textFilePath(const QString& storeRoot, const QString& forum, const QString& name) {
    return storeRoot + forum + pathSeparator() + name + QStringLiteral(".txt");
}

} // namespace store
