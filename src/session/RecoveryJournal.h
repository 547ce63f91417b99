#pragma once

#include "store/Status.h"
#include "store/TextFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// One text that the editor held while it differed from its file.
struct RecoveryEntry {
    QString forum;
    QString speech;
    QString subcat; // empty: the text belongs to the speech's ".txt" file
    QString path;   // the file the text belongs to, as it was then
    store::TextEncoding encoding = store::TextEncoding::Utf8;
    QDateTime written; // UTC
    // SavedTexts::fingerprint of the file's text as the editor last read or wrote it: a file whose text
    // has another fingerprint now was changed since, by someone else.
    QByteArray fileFingerprint;
    QString text;

    QString entryFile; // where the entry lies; set by RecoveryJournal::entries()
};

// The recovery journal: a folder of small JSON files, one per run of the program that had unsaved
// text, each holding that run's latest unsaved text. Written atomically, so that a crash or a power
// cut leaves the previous entry or the new one, never a torn one.
class RecoveryJournal {
public:
    // `dir` need not exist; it is made at the first write.
    explicit RecoveryJournal(QString dir);

    QString dir() const { return dir_; }
    // This run's entry file.
    QString ownFile() const { return ownFile_; }

    // Writes this run's entry. On failure: FolderNotMade with the journal's folder (no path when there is
    // no folder to write to), or the failed write's status (CannotCreate, the entry file, the reason).
    store::Status write(const RecoveryEntry& entry);
    // Writes an entry of its own that this run leaves for the next start (a text the user left unsaved
    // to move on), beside this run's entry. Fails as write() does.
    store::Status writeAside(const RecoveryEntry& entry);
    // Removes this run's entry; true when none is left.
    bool clearOwn();
    bool remove(const RecoveryEntry& entry);

    // Entries left by earlier runs, oldest first. Files that cannot be read as entries are left alone.
    QList<RecoveryEntry> earlierEntries() const;

    static QByteArray toJson(const RecoveryEntry& entry);
    static bool fromJson(const QByteArray& json, RecoveryEntry& entry);

private:
    QString dir_;
    QString ownFile_;
};
