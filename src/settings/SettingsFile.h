#pragma once

#include <QString>

#include <memory>
#include <stdexcept>

namespace settings {

// A write to configuration.ini that was refused. message() is the sentence to show:
// "Impossible d'écrire dans <path>. <reason>", the reason being the system's (or why the value or the
// file cannot take the write). what() holds the same text in UTF-8.
class SettingsWriteError : public std::runtime_error {
public:
    SettingsWriteError(const QString& path, const QString& reason);
    QString message() const { return message_; }

private:
    QString message_;
};

// configuration.ini: the section "Parlokeeper" of a Windows-style INI file, read and written key by key.
//  - Section and key names are matched without regard to letter case ("FontSize" finds "Fontsize");
//    a key that exists keeps its spelling when it is written again.
//  - Every read sees the file as it is on disk; every write reaches the file at once, atomically
//    (the old file or the new one, never a torn one), and keeps whatever else the file holds:
//    other sections, other keys and comments stay. A line that is not "key=value", a section header
//    or a comment is passed over when reading, and is not written back.
//  - The file is UTF-8 (a mark, if the file had one, is kept); a file in Windows-1252 is read correctly
//    and written back in UTF-8.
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

    // Both throw SettingsWriteError when the file cannot be written, or exists but cannot be read
    // (writing would lose its other content); the file is then unchanged.
    void writeString(const QString& key, const QString& value);
    void writeInteger(const QString& key, int value);

private:
    struct Ini;
    bool reload() const;

    QString path_;
    std::unique_ptr<Ini> ini_;
};

// Parses a whole number the way the settings reader does; false when the text is not one.
bool parseInteger(const QString& text, int& value);

} // namespace settings
