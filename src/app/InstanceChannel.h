#pragma once

#include <QString>
#include <QtGlobal>

// What keeps the single-instance channel to this user: a folder only this user can enter, and a check of
// who is at the other end of a connection.
namespace instancechannel {

// Whether `path` is a folder only this user can enter: on Unix a real folder (not a link) owned by this
// user with no access for anyone else, as the system reports it, whoever made it. A missing folder is
// made so first (its parent must exist). On Windows the folder is made under the user's profile, which
// is the user's alone.
bool makePrivateFolder(const QString& path);

// The folder of this user's session that the channel uses, private as above; empty when there is none,
// and then the program runs without the single-instance rule rather than in a folder others can reach.
QString sessionFolder();

// Whether the process at the other end of the connected local socket `descriptor` (a pipe's handle on
// Windows) runs as this user.
bool peerIsThisUser(qintptr descriptor);

// A short text naming this user: the security identifier on Windows (pipes share one namespace for all
// the users of a machine), empty elsewhere (the folder tells the users apart).
QString userMark();

} // namespace instancechannel
