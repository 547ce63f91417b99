#pragma once

#include "store/Status.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The settings of one forum, kept in a hidden file inside its folder (".parlokeeper": a name starting
// with "." is never listed as a speech), so that they travel with the folder through copies and sync
// engines. What the forum's board is (its markup dialect) and the values other parts of the program
// keep per forum live there, one "key=value" line each.
//
// On disk: UTF-8 without a mark, lines ending in LF (CR LF is read too), blank lines and lines starting
// with "#" or ";" are comments. A key is one or more characters without "=", a control character or
// blanks at either end. A value is everything after the first "=", with "\\", "\n", "\r", "\t" and
// "\uXXXX" (other control characters) standing for what they name, so that a value of several lines
// stays on one. Keys are matched exactly; a key written twice, a line without "=", an unknown escape,
// bytes that are not UTF-8 or a NUL make the file damaged.
//
// Reading never writes. A damaged or unreadable file is ignored as a whole (the forum behaves as one
// without settings) and is left as it is until a value is written: the write then keeps a copy of the
// damaged file beside it (".parlokeeper.<yyyyMMdd-HHmmss>.bak", hidden too) before it replaces it. A
// file that cannot be read at all is never written over: its content could not be kept.
namespace store {

inline constexpr const char* kForumSettingsName = ".parlokeeper";
// Far beyond what a few dozen keys take; anything near this is not ours.
inline constexpr qint64 kForumSettingsSizeCap = qint64(1) << 20;

class ForumSettings {
public:
    enum class State {
        Absent,     // no file: the forum has no settings
        Read,       // read whole
        Damaged,    // read, but not all of it is key=value: ignored
        Unreadable, // the system refused the read, or it is no regular file: ignored
    };
    using Entry = std::pair<QString, QString>;

    // Reads the settings of the forum folder `forumFolder` (a path; see forumPath()).
    static ForumSettings load(const QString& forumFolder);

    State state() const { return state_; }
    QString path() const { return path_; }
    // For Damaged: the first line that could not be read (1-based); 0 otherwise.
    int damagedLine() const { return damagedLine_; }
    // For Unreadable: the system's reason.
    QString reason() const { return reason_; }

    // The value of `key`; none when the file is absent, damaged, unreadable or lacks the key.
    std::optional<QString> value(const QString& key) const;
    // Every key and value in file order (empty unless Read).
    const QList<Entry>& entries() const { return entries_; }

    // One change: a value to set, or none to remove the key.
    using Change = std::pair<QString, std::optional<QString>>;
    // Applies `changes` to the file as it is on disk now (keys written by other parts of the program or
    // by another copy of it stay, in their order; a new key goes at the end) and replaces it atomically.
    // Writes nothing when the file already says so. Fails with CannotCreate (the system's reason) when
    // the write fails, CannotOpen when the file exists but cannot be read, and OutsideStore when
    // `storeRoot` is given and the file lies out of it through a link. An invalid key fails as
    // CannotCreate with nothing written.
    static Status write(const QString& forumFolder, const QList<Change>& changes,
                        const QString& storeRoot = QString());

    // The file's bytes for these entries, and the entries read from bytes (for tests and the fuzz loop).
    static QByteArray encode(const QList<Entry>& entries);
    static ForumSettings decode(const QByteArray& bytes);
    static bool isValidKey(const QString& key);

private:
    State state_ = State::Absent;
    QString path_;
    int damagedLine_ = 0;
    QString reason_;
    QList<Entry> entries_;
};

} // namespace store
