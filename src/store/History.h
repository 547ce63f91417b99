#pragma once

#include "store/Status.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The history of the texts: before a save replaces a file, the version it replaces is kept as a plain
// file in a folder of its own, outside the forum folders (sync engines and other machines do not see
// it). Its layout, which a person can read without the program:
//
//   <history folder>/<store folder's name>/<forum>/<file name>/<time> <origin>.txt
//
// "<file name>" is the text's file ("Bienvenue.txt", "Bienvenue.Courte"); "<time>" the time the kept
// wording was written, in UTC, "yyyy-MM-dd HH-mm-ss.zzzZ"; "<origin>" "this program" or "another
// program" (which wrote it); a second version of the same millisecond gets " 2", " 3" … before ".txt".
// Each file holds the version's bytes as they were, in the text's own encoding.
namespace store::history {

enum class Origin { ThisProgram, AnotherProgram };

struct Version {
    QString path;
    QDateTime when; // UTC
    Origin origin = Origin::ThisProgram;
    qint64 size = 0;
};

struct VersionList {
    QList<Version> versions; // newest first
    int skipped = 0;         // files in the folder whose names are not versions' (damaged, foreign)
};

// The name of a version file, and back; nullopt for a name that is none.
QString versionFileName(const QDateTime& when, Origin origin, int number = 1);
std::optional<Version> parseVersionFileName(const QString& fileName);

inline constexpr qint64 kDefaultSizeCap = qint64(200) << 20;

class VersionHistory {
public:
    // `folder`: the history folder; empty keeps no history. `storeRoot` ends in the separator.
    VersionHistory(QString folder, QString storeRoot);

    bool enabled() const { return !folder_.isEmpty(); }
    // The folder of one text's versions.
    QString folderOf(const QString& forum, const QString& fileName) const;
    QString forumFolder(const QString& forum) const;

    // Keeps `bytes` as a version of the text, then drops what the keep rules no longer keep. A version
    // that cannot be written leaves nothing behind and says why (Code::CannotCreate).
    Status keep(const QString& forum, const QString& fileName, const QByteArray& bytes, const QDateTime& when,
                Origin origin, const QDateTime& now = QDateTime::currentDateTimeUtc(),
                QString* keptPath = nullptr, bool pruneAfter = true) const;
    // Keeps the file at `source` as a version: a second link to it where the file system allows (the
    // save that follows puts a new file in its place, so the kept one never changes), else a copy.
    Status keepFile(const QString& forum, const QString& fileName, const QString& source,
                    const QDateTime& when, Origin origin,
                    const QDateTime& now = QDateTime::currentDateTimeUtc(), QString* keptPath = nullptr,
                    bool pruneAfter = true) const;
    VersionList list(const QString& forum, const QString& fileName) const;

    // A rename of a text or a forum takes its history along (nothing is replaced: a history already
    // under the new name keeps its own). False when there was a history and it could not be moved.
    bool moveText(const QString& forum, const QString& oldName, const QString& newName) const;
    bool moveForum(const QString& oldName, const QString& newName) const;

    // Drops the oldest versions of the whole history until it holds at most `cap` bytes, and the
    // histories of texts gone from the store for more than 3 months. Returns the bytes left.
    qint64 enforceCap(qint64 cap, const QDateTime& now = QDateTime::currentDateTimeUtc()) const;

private:
    // A free name for a new version, claimed by `claim` (which fails when something is there already).
    Status claimName(const QString& forum, const QString& fileName, const QDateTime& when, Origin origin,
                     const std::function<bool(const QString&, QString*)>& claim, QString* path) const;
    void prune(const QString& forum, const QString& fileName, const QDateTime& now) const;

    QString folder_; // <history folder>/<store folder's name>/, or empty
    QString storeRoot_;
};

} // namespace store::history
