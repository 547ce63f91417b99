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

// The reason given with a write refused for that, in plain words (the window says it in the user's
// language where it can).
QString outsideStoreReason();

} // namespace store
