#pragma once

#include <QString>

// Where a path leads once its symbolic links are followed: inside the store or out of it.
//
// Links inside the store are followed as the system follows them: a speech that links to another
// file of the store reads and saves that file. A link that leads out of the store (a speech, or a
// forum folder that is a link to elsewhere, as sync tools deliver them) may be read, but nothing of
// the program is ever written, renamed or deleted through it.
namespace store {

// True when `path` lies inside `storeRoot` with every link resolved. A path that does not exist yet
// counts by its folder; a dangling link counts as outside (writing through it would create its target,
// wherever that is). False as well when the store root itself cannot be resolved.
bool liesInsideStore(const QString& storeRoot, const QString& path);

// Why a configured store root is no store: the system's root or one of its own folders (the virtual
// /proc, /dev, /sys, or /etc, /usr and the like, with everything under them; on Windows a drive's root
// or the Windows folder), a file, or a link that leads nowhere or round in a circle. A folder that
// does not exist yet is fine: start-up makes it.
enum class RootProblem { None, SystemFolder, File, Loop };
RootProblem storeRootProblem(const QString& storeRoot);

// The reason given with a write refused for that, in plain words (the window says it in the user's
// language where it can).
QString outsideStoreReason();

} // namespace store
