#pragma once

#include "store/FileError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace settings {

// configuration.ini: the section "Parlokeeper" of a Windows-style INI file, read and written key by key.
//  - Section and key names are matched without regard to letter case ("FontSize" finds "Fontsize");
//    a key that exists keeps its spelling when it is written again.
//  - Every read sees the file as it is on disk; every write reaches the file at once, atomically
//    (the old file or the new one, never a torn one), and keeps whatever else the file holds:
//    other sections, other keys and comments stay. A line that is not "key=value", a section header
//    or a comment is passed over when reading (and kept in a copy by the write that would drop it).
//  - The file is UTF-8 (a mark, if the file had one, is kept); a file in Windows-1252 is read correctly
//    and written back in UTF-8; a UTF-16 file with its mark is read, and written back in UTF-8 with a mark.
//  - Values are refused, not escaped, when they hold a line break or another control character
//    (code below 32), or begin or end with a blank: escaped or quoted, they would read back differently
//    in any other INI reader; as they are, a line break would end the line and could set other keys,
//    and the blanks would be dropped when reading.
//  - A file that cannot be parsed whole (a line the parser passes over, a NUL, binary bytes, UTF-16)
//    is never overwritten blindly: before a write would drop any of its lines, the file is copied
//    beside itself as "configuration.ini.<yyyyMMdd-HHmmss>.bak" (never replacing an older copy), and
//    when no copy can be made the write is refused.
//  - A missing file or key reads as the default; the file is created by the first write.
class SettingsFile {
public:
    static constexpr const char* kSection = "Parlokeeper";

    explicit SettingsFile(const QString& path);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    QString path() const { return path_; }

    bool hasKey(const QString& key) const;
    QString readString(const QString& key, const QString& defaultValue = QString()) const;
    // A whole number: optional sign, decimal digits, or hexadecimal after "0x", "0X" or "$".
    // Anything else, a number out of range, or a missing key reads as defaultValue.
    int readInteger(const QString& key, int defaultValue) const;

    // Both throw store::FileError (Status::Code::NotWritten, with the path and the reason) when the file
    // cannot be written, exists but cannot be read
    // (writing would lose its other content), or the value cannot be kept on one line as it is (see
    // above); the file is then unchanged.
    void writeString(const QString& key, const QString& value);
    void writeInteger(const QString& key, int value);

    // Held writes, so that start-up forces no disk flush before the window is painted: from
    // holdWrites() on, a write is checked as above (a refused value or an unreadable file still throws
    // at once) and is seen by every read of this object, but the file is left alone until
    // writeHeldValues(), which writes every held value in one atomic write (another program's changes to
    // other keys are kept) and goes back to writing at once. A later write of a held key replaces its
    // value. When that one write is refused, it throws and the held values are dropped: the file stays
    // as it was, as after refused writes.
    void holdWrites();
    bool holdsWrites() const { return holding_; }
    void writeHeldValues();

private:
    struct Ini;
    struct HeldValue {
        QByteArray key;
        QByteArray value;
    };
    bool reload() const;
    void keepCopy() const;
    void replaceWith(const std::string& text, const QStringList& keysSet);

    QString path_;
    std::unique_ptr<Ini> ini_;
    bool holding_ = false;
    std::vector<HeldValue> held_; // in the order first written, as the file would have received them
};

// Parses a whole number the way the settings reader does; false when the text is not one.
bool parseInteger(const QString& text, int& value);

} // namespace settings
