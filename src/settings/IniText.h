#pragma once

#include <QByteArray>

// Turns the bytes of an INI file into UTF-8 for the INI parser: a UTF-8 mark is dropped (and
// reported); each line that is valid UTF-8 stays as it is, and any other line is taken as
// Windows-1252, the code page the Windows program writes in.
namespace settings::detail {

struct IniText {
    QByteArray utf8;
    bool hadMark = false;
};

IniText decodeIniBytes(const QByteArray& bytes);
// The file's content as UTF-8; empty when there is no file. `readable` is false when a file exists
// but could not be read.
QByteArray readIniFile(const QString& path, bool* hadMark = nullptr, bool* readable = nullptr);

} // namespace settings::detail
