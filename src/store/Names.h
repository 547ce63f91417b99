#pragma once

#include <QString>

// Rules for the names that users give to forums, speeches and sub-categories.
namespace store {

// True when the name may not be used for a new forum, speech or sub-category (Status::Code::ForbiddenChars).
// Refused, as typed (no trimming):
//  - the nine characters / \ : * ? " < > |, every control character (code below 32) and a lone
//    surrogate (no file name can carry it);
//  - the empty name, "." and "..", which would not name a file of its own folder;
//  - a name ending in a dot or a blank, which Windows silently shortens, and one starting with a blank,
//    which looks like another name in every list;
//  - a name starting with a dot, which every listing hides (see fs::DirLister::isHidden);
//  - the bidirectional controls (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), which
//    make a name show as another;
//  - the device names Windows reserves (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9), alone or
//    followed by a dot and more, letter case ignored.
// The store moves between Windows and Linux machines, so a name must be a valid Windows file name too.
bool HasForbiddenChars(const QString& name);

// Whether a name found on disk (a journal entry's speech, the last forum) may be used as it is: the
// rules of HasForbiddenChars but those that only keep new names clear (blanks at either end, the
// bidirectional controls), which older files may have.
bool IsUsableExistingName(const QString& name);

// Whether a listed entry cannot be reached under its name: a file name whose bytes are not valid UTF-8
// is listed with U+FFFD in place of the bad bytes, and that name leads to no file. Such an entry can
// only be opened, renamed or deleted with a tool that works on the bytes (a file manager).
bool isUnreachableName(const QString& path);

// Whether two names are the same file name on Windows: letter case is ignored.
bool sameName(const QString& a, const QString& b);

} // namespace store
