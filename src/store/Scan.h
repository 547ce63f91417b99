#pragma once

#include "store/ForumFileNames.h"
#include "store/NameList.h"

#include <QString>
#include <QStringList>

// The two directory scans that fill the window's lists. Both return the names in the order the system
// lists them and never empty anything: the window appends the result to its (sorted) list, then
// processes pending events once, as it does after every scan.
namespace store {

// Hidden entries (see fs::DirLister::isHidden: a sync tool's own folders and temporary files, the
// desktop's trash at the top of a volume) are never listed, neither as forums nor as speeches.

// The forums: the name of every folder lying directly in `folder` that is not hidden (symbolic links
// to folders included). A missing folder gives an empty list.
QStringList ListForumFolders(const QString& folder);

// The canned speeches of a forum folder: for every file whose name ends exactly in ".txt" (lower
// case), the name without that ending. Folders, other files, and anything that is not a regular file
// (a FIFO, a dangling link) are left out. With subFolder true, sub-folders are searched too, at any
// depth, and their speeches are given under their bare names; symbolic links to folders are not
// descended into, so a link loop cannot hang the scan. A missing folder gives an empty list.
QStringList ListSpeechNames(const QString& folder, bool subFolder = false);

// The speeches of a forum whose names start with `prefix`, letter case ignored, as ListSpeechNames lists
// them: whether a name is taken, told without decoding every name of a big folder. With `listed` (the
// forum's files as listed a moment ago), taken from those names without reading the folder.
QStringList ListSpeechesLike(const QString& storeRoot, const QString& forum, const QString& prefix,
                             const ForumFileNames* listed = nullptr);

// What opening a forum needs of its folder, taken from one listing: a folder of 100,000 entries costs
// the system tens of milliseconds per listing.
struct ForumListing {
    NameList speeches;             // as ListSpeechNames(storeRoot + forum) gives them
    ForumFileNames files;          // as ForumFileNames::of(storeRoot, forum) gives them
    bool mayHoldLeftovers = false; // as detail::ForumFolder::mayHoldLeftovers tells
};
ForumListing ListForum(const QString& storeRoot, const QString& forum);

} // namespace store
