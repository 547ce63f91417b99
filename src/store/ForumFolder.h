#pragma once

#include "store/ForumFileNames.h"

#include <QHash>
#include <QString>
#include <QStringList>

// What one forum folder holds, read in one listing, and the rule that tells which speech a file
// belongs to. Used by the sub-category listing and the file operations; not part of the public API.
namespace store::detail {

// A temporary file that a save of ours left behind (see isSaveLeftover).
struct SaveLeftover {
    QString fileName;
    QString target; // the file the save was replacing
    QString owner;  // the speech that target belongs to
};

struct ForumFolder {
    QString dir;          // the forum folder, ending in the separator
    QStringList entries;  // every entry name, folders and hidden entries included: what a new name must avoid
    QStringList speeches; // names of the speeches (regular files ending exactly in ".txt", not hidden)
    QStringList otherFiles; // the other such files but save leftovers: the candidates for sub-categories
    QList<SaveLeftover> leftovers;

    static ForumFolder read(const QString& storeRoot, const QString& forum);
    // read() kept to the entries whose names start with `prefix` (letter case ignored), the others passed
    // over from their first byte where it can tell. With `prefix` the part of a name N before its first ".",
    // it holds every entry that the checks for a new speech or sub-category N look at: N's own files, the
    // files N + "." + S it could own, and the speeches that own them now (their names start with it too).
    static ForumFolder readLike(const QString& storeRoot, const QString& forum, const QString& prefix);
    // The same taken from names listed a moment ago (the watcher's), without reading the folder: only
    // its visible files, no folders, hidden entries or save leftovers.
    static ForumFolder like(const QString& storeRoot, const QString& forum, const ForumFileNames& listed,
                            const QString& prefix);
    // False when no entry of the folder has the form of a save's temporary file, so that it holds no save
    // leftovers: told from the names' bytes, without the strings and lists that read() builds.
    static bool mayHoldLeftovers(const QString& storeRoot, const QString& forum);

    // False when no file of the folder can be a sub-category of `speech` (no regular file other than a
    // speech's ".txt" is named speech + "." + something, letter case ignored): told from one listing,
    // without the lists that read() builds nor the owner table of every speech.
    static bool mayHoldSubcatsOf(const QString& storeRoot, const QString& forum, const QString& speech);

    bool hasEntryLike(const QString& name) const; // letter case ignored

private:
    void addFile(const QString& name);
    void setLeftoversApart();
};

// Which speech owns a sub-category file. A file P + "." + S (S not empty) belongs to the speech whose
// name is the longest such P, letter case ignored; among speeches whose names differ only in letter
// case, the one spelled exactly like P wins, else the first in code order. A file thus belongs to at
// most one speech, and a speech whose name holds dots (Tarifs.2018) keeps its own sub-categories apart
// from those of a shorter speech (Tarifs).
class Ownership {
public:
    explicit Ownership(const QStringList& speeches);
    void add(const QString& speech);
    void remove(const QString& speech);

    // The owning speech's name, or a null string when none owns the file.
    QString ownerOf(const QString& fileName) const;

private:
    QHash<QString, QStringList> byFolded_;
};

// The sub-categories of `speech` in the folder: (name, file name) pairs, sorted by name with letter
// case ignored (the order NTFS lists them), one entry per name.
struct SubcatFile {
    QString name;
    QString fileName;
};
QList<SubcatFile> subcatFilesOf(const ForumFolder& folder, const QString& speech);

// The sub-categories of every speech of the folder in one pass, keyed by the speech's name.
QHash<QString, QList<SubcatFile>> subcatFilesByOwner(const ForumFolder& folder);

// The name a save gives its temporary file: a checked save writes target + "." + six ASCII letters beside
// the target and renames it over the target at the end, so a killed save leaves it behind. Returns the
// target's name, or a null string when fileName does not have that form.
QString saveTemporaryTarget(const QString& fileName);

// Whether a name's bytes have the form of a save's temporary file (see saveTemporaryTarget).
bool hasTemporaryForm(const char* name, std::size_t length);

// QString::toCaseFolded, quicker on the names stores mostly hold: every character below U+0100 folds through
// a table taken from Qt itself, anything else goes to Qt. Every speech of a forum is folded at each listing.
QString foldedCase(const QString& name);

// A listed name cannot hold a separator; refuse anything else that would leave the folder.
bool isSafeExistingName(const QString& name);

} // namespace store::detail
