#pragma once

#include <QChar>
#include <QString>

// Paths of the store. The store root always ends in the native separator ("/" on Linux, "\" on
// Windows); a forum folder is root + forum, a speech's text file is root + forum + sep + name + ".txt",
// and a sub-category file is root + forum + sep + name + "." + sub-category (see Subcats.h to find the
// file of a listed sub-category).
namespace store {

QChar pathSeparator();

// Trims blanks and control characters (code 32 or lower) at both ends and appends the separator
// unless the trimmed text ends in one already. WithTrailingSeparator("") is the bare separator.
QString WithTrailingSeparator(const QString& path);

QString forumPath(const QString& storeRoot, const QString& forum);
QString textFilePath(const QString& storeRoot, const QString& forum, const QString& name);

} // namespace store
