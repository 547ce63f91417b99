#pragma once

#include <QByteArray>

// Turns the bytes of an INI file into UTF-8 for the INI parser: a UTF-8 mark is dropped (and
// reported); a UTF-16 mark (Notepad's "Unicode") decodes the whole file as UTF-16; otherwise each
// line that is valid UTF-8 stays as it is, and any other line is taken as Windows-1252, the code page
// the Windows program writes in.
namespace settings::detail {

struct IniText {
    QByteArray utf8;
    bool hadMark = false;  // a UTF-8 or UTF-16 mark
    bool wasUtf16 = false; // written back as UTF-8, so not as it was
};

IniText decodeIniBytes(const QByteArray& bytes);
// The file's content as UTF-8; empty when there is no file. `readable` is false when a file exists
// but could not be read.
QByteArray readIniFile(const QString& path, IniText* format = nullptr, bool* readable = nullptr);

} // namespace settings::detail
