#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The names under which sync engines, and this program itself, keep a second copy of a file when two
// versions of it met. Pure functions on file names: nothing is read from disk.
namespace store {

enum class CopyMaker {
    Syncthing, // "Texte.sync-conflict-20270104-151653-WMKEJHS.txt"
    Nextcloud, // "Texte (conflicted copy 2027-01-04 151653).txt", with or without a user name
    Dropbox,   // "Texte (Portable's conflicted copy 2027-01-04).txt", maybe with " (1)" after the date
    Program,   // this program's kept outside version: "Texte (version externe 2027-01-04 15-12-42).txt"
};

struct ConflictCopy {
    CopyMaker maker;
    // The file name the copy stands for, extension included ("Texte.txt", "Texte.Variante"). For the
    // program's own versions of a sub-category it is "Speech - Sub.txt", the name the version was
    // given: whether that is a speech or a speech's sub-category only the forum's listing can tell.
    QString original;
    QString when;   // the date and time as the name gives them ("20270104-151653", "2027-01-04")
    QString device; // the device or user the name gives, empty when none
};

// The names this program gives its kept outside versions in each language of its catalogue, "%1" the
// speech and "%2" the file's time (yyyy-MM-dd HH-mm-ss). A store moves between machines in different
// languages, so every one of them is recognised whatever language is chosen.
const QStringList& programVersionPatterns();

// What `fileName` (a name in a forum folder, no path) is a conflict copy of; nullopt for any other
// name. `patterns` are the program's names for its kept versions (see programVersionPatterns).
std::optional<ConflictCopy> recogniseConflictCopy(const QString& fileName,
                                                  const QStringList& patterns = programVersionPatterns());

inline bool isConflictCopy(const QString& fileName) {
    return recogniseConflictCopy(fileName).has_value();
}

} // namespace store
