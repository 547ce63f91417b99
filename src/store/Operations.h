#pragma once

#include "store/ForumFileNames.h"
#include "store/Status.h"

#include <QString>

// The file operations on forums, speeches and sub-categories. Each works on the disk only (the window
// keeps its lists and the editor) and returns a Status that says how it went; the window words it.
//
// Rules common to all of them:
//  - a new name must pass HasForbiddenChars (see Names.h), else Status::Code::ForbiddenChars; so must a
//    speech or sub-category file name holding "XXXXXX", which our saves' temporary files would replace
//    by random letters, making a name that looks like another speech's;
//  - names stay unique with letter case ignored, as on Windows: a new name equal to an existing
//    forum, speech or sub-category in another letter case is refused;
//  - a rename never replaces an existing file or folder, and a speech's files never end up mixed
//    with another speech's (see Subcats.h for which files belong to which speech);
//  - a new file is created empty and never empties a file that exists already;
//  - a delete moves what it deletes to the desktop's trash, where the user can restore it; when the
//    trash cannot take it (no trash on that volume, no space left, a name it cannot hold), nothing is
//    deleted and the result is TrashUnavailable with the reason: only a second call with
//    DeleteMode::ForGood, once the user agreed, deletes for good;
//  - the temporary files that an interrupted save left behind (see ForumFolder.h) are never listed
//    and go with the file they belong to when it is renamed or deleted.
namespace store {

// Where a delete puts what it deletes: the trash, or nowhere once the user agreed.
enum class DeleteMode { ToTrash, ForGood };

// --- Forums: folders of the store root -------------------------------------------------------

// CannotAdd when a forum (or any entry of the root) of that name exists, letter case ignored;
// ForbiddenChars; FolderNotMade with the system's error number when the folder cannot be created.
Status AddForum(const QString& storeRoot, const QString& name);

// ForbiddenChars; CannotRename when another entry bears the new name (letter case ignored) or the
// move fails. A new name that differs only in letter case renames the folder; the same name is Done.
Status RenameForum(const QString& storeRoot, const QString& oldName, const QString& newName);

// Moves the forum folder with everything in it to the trash (or deletes it for good, see above).
// CannotDelete, with the reason, on failure, or for an empty name.
Status DeleteForum(const QString& storeRoot, const QString& forum, DeleteMode mode = DeleteMode::ToTrash);

// Deletes the folder at `path` with everything in it, for good. Symbolic links met inside are removed,
// never followed; when `path` itself is a link, only the link goes. Nothing outside the folder is
// touched. CannotDelete, with the system's reason, when the path is no folder or something could not be
// deleted (what was deleted before stays deleted).
Status DeleteFolderTree(const QString& path);

// --- Canned speeches: name + ".txt" in a forum folder -----------------------------------------

// Creates the empty file name + ".txt". ForbiddenChars; CannotAdd when a file of that name exists in
// any letter case, when the new speech would take over another speech's sub-categories, or when the
// file cannot be created. With `listed`, the forum's files as listed a moment ago (the watcher's), the
// folder is not read again: in a forum of a million files that reading alone takes longer than a user
// waits. The file is created only when nothing of that name exists, whatever the list said.
Status AddSpeech(const QString& storeRoot, const QString& forum, const QString& name,
                 const ForumFileNames* listed = nullptr);

// Renames N.txt and every sub-category file of N to the new name; the sub-category names stay.
// ForbiddenChars; CannotRename when another speech bears the new name (letter case ignored), when the
// new name would mix N's files with another speech's, or when a move fails. Everything is checked
// before any file moves, and a failed move puts back what had moved: all files move, or none.
// The same name is Done and moves nothing; a new name differing only in letter case is a rename.
Status RenameSpeechFiles(const QString& storeRoot, const QString& forum, const QString& oldName,
                         const QString& newName);

// Deletes N's sub-category files, then N.txt. To the trash all go or none (TrashUnavailable; on
// Windows the files already in the Recycle Bin stay there, from where the user can restore them). For good:
// a sub-category file that cannot be deleted is passed over, CannotDelete with the reason when N.txt
// cannot be. CannotDelete when N.txt is missing (nothing is deleted then).
Status DeleteSpeechFiles(const QString& storeRoot, const QString& forum, const QString& name,
                         DeleteMode mode = DeleteMode::ToTrash);

// --- Sub-categories: name + "." + sub ----------------------------------------------------------

// Creates the empty sub-category file. NameTaken when the speech has a sub-category of that name in
// any letter case, when a file of that name exists, when the name would clash with a text file (txt,
// or ending in ".txt", letter case ignored), when the file would belong to another speech, or when the
// file or one beside it would then look like a save's temporary file ("Court.AbCdEf" beside "Court");
// ForbiddenChars; CannotAdd when the file cannot be created.
Status AddSubcat(const QString& storeRoot, const QString& forum, const QString& name, const QString& sub);

// Renames the sub-category file. The same name is Done and moves nothing. NameTaken and
// ForbiddenChars as for AddSubcat (a new name differing only in letter case is allowed); CannotAdd
// (a failed sub-category rename shows the failed add's message) when the file is missing or the move
// fails.
Status RenameSubcat(const QString& storeRoot, const QString& forum, const QString& name,
                    const QString& oldSub, const QString& newSub);

// Deletes one listed sub-category file. CannotDelete, with the reason, when it is not listed or
// cannot be deleted.
Status DeleteSubcat(const QString& storeRoot, const QString& forum, const QString& name, const QString& sub,
                    DeleteMode mode = DeleteMode::ToTrash);

// Undoes the creation of an empty file whose first write failed: removes it for good while it is still a
// regular file of zero bytes (never anything holding text). False when it was not removed.
bool RemoveCreatedFile(const QString& path);

// Moves to the trash (or leaves where the trash cannot take them) the leftovers of interrupted saves in the
// forum folder that are older than `minimumAge` seconds: no save still running writes them. Returns how many
// went.
int RemoveSaveLeftovers(const QString& storeRoot, const QString& forum, int minimumAge = 60);

} // namespace store
