#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <filesystem>
#include <memory>

// The few file-system primitives the store needs, with the guarantees the store relies on.
namespace store::fs {

std::filesystem::path toFsPath(const QString& path);

enum class EntryType { Folder, File, Other, Missing };

// Walks the entries of one folder in the order the system returns them, "." and ".." left out.
// Names are the system's bytes (UTF-8 on Linux); type() follows symbolic links and asks the system only
// when the listing itself does not tell, so a walk that never asks costs no more than the bare listing.
class DirLister {
public:
    explicit DirLister(const QString& dir);
    ~DirLister();
    DirLister(const DirLister&) = delete;
    DirLister& operator=(const DirLister&) = delete;

    bool isOpen() const;
    bool next();
    const char* name() const;
    std::size_t nameLength() const;
    QString qname() const;
    EntryType type();
    bool isLink();
    // Hidden from the user: a name starting with "." (the Unix convention, which sync tools, the
    // desktop's trash and editors use for their own files), or on Windows the hidden or system attribute.
    bool isHidden();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Renames a file or folder; never replaces anything that exists at `to`. Returns false on failure.
bool moveNoReplace(const QString& from, const QString& to);

// Creates an empty file; fails (and changes nothing) when anything exists at the path already.
// On failure, `reason` receives the system's explanation.
bool createNewEmptyFile(const QString& path, QString* reason = nullptr);

// Removes one file (or symbolic link), never a folder. Returns false on failure.
bool removeFile(const QString& path);

// Whether the path names a link to elsewhere: a symbolic link, or on Windows a junction. The link
// itself is looked at, never what it names.
bool isLink(const QString& path);

// Removes a folder and everything in it. A link, given or met inside, is removed itself and never
// followed, so nothing outside the folder is touched. On failure errno tells why.
bool removeTree(const QString& path);

// Where a move to the trash put an entry, so that it can be put back.
struct TrashedEntry {
    QString trashedPath; // the entry in the trash
    QString infoPath;    // its record (the freedesktop trash), empty where the system keeps it
};

// Moves a file or folder (a symbolic link as itself) to the desktop's trash, where the user can restore
// it: the freedesktop trash on Linux (the home trash on its volume, else the trash at the top of the
// entry's volume), the Recycle Bin on Windows. True only when the entry is in the trash with everything
// a restore needs. On false the entry is where it was, nothing is left in the trash, and errno tells why
// (no space or no inode left, no trash on that volume, a name the trash cannot hold): nothing is ever
// deleted for good instead.
bool moveToTrash(const QString& path, TrashedEntry* trashed = nullptr);

// Puts an entry that moveToTrash moved back at `path` (never over anything there) and drops its record.
// False where the system cannot (the Recycle Bin).
bool putBack(const TrashedEntry& trashed, const QString& path);

// Whether this user may add and remove the entries of a folder (its permissions; a read-only volume or
// an immutable folder shows only when a change is tried).
bool canChangeEntriesOf(const QString& dir);

// What tells one state of a file from another without reading it: a rewrite in place changes the size
// or the time, a replacement by another file (a save through a temporary file, a sync) the identity.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds, as fine as the file system keeps them
    qint64 changed = 0;  // the status change time where the system has one (it moves with a rename)
    quint64 identity = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at a path, symbolic links followed; exists is false when there is none.
FileStamp stampOf(const QString& path);

// The type of what is at a path, symbolic links followed.
EntryType typeOf(const QString& path);

// The system's explanation for the last failed call of this thread.
QString lastSystemReason();

} // namespace store::fs
