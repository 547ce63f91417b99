#pragma once

#include <QString>

// A store root beside the executable is kept in configuration.ini relative to the executable's folder
// ("Canneds/"), so that a portable copy finds its texts again when its drive letter or its folder
// changes: a USB stick that comes back as F: instead of E:, a folder moved elsewhere.
namespace settings {

// How `root` is written in "Canneds": relative to `baseDir` when it lies inside it, else as given. An
// empty `baseDir` (the installed layout) keeps every root as given.
QString storedRootText(const QString& root, const QString& baseDir);

// The store root that a stored "Canneds" names: a relative one read against `baseDir`, ending in "/".
// An absolute one, or any when `baseDir` is empty, is returned as stored.
QString resolvedRoot(const QString& stored, const QString& baseDir);

// Where an absolute root that an earlier start wrote, and that is gone now, stands beside the
// executable: the folder inside `baseDir` whose path ends in the longest tail of the gone root's path
// ("E:/Parlokeeper/Canneds/" seen from "F:/Parlokeeper" is "F:/Parlokeeper/Canneds/"). Empty when there
// is none.
QString movedRoot(const QString& goneRoot, const QString& baseDir);

// Whether two paths name the same folder, a final separator aside (letter case aside on Windows).
bool samePath(const QString& a, const QString& b);

} // namespace settings
