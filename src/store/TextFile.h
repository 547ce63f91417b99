#pragma once

#include <QString>

// Reading and writing the text of a speech or a sub-category.
//
// On disk: a byte-order mark decides the encoding (UTF-8, UTF-16 LE, UTF-16 BE) and is written back;
// without one, bytes that are valid UTF-8 are UTF-8 and anything else is Windows-1252, each written
// back without a mark. Line breaks on disk are CR LF. A text read and written again unchanged gives the
// same bytes, so a store made on Windows keeps its files as they were.
//
// In memory: line breaks are "\n" (what QPlainTextEdit takes and gives). Reading turns CR LF, a lone
// CR and a lone LF each into "\n"; writing turns "\n", CR LF and a lone CR each into CR LF and adds no
// line break after the last line.
//
// The editor remembers the encoding of the last file it read and passes it to every write until it
// reads another file. Both functions throw store::FileError on failure.
namespace store {

enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };

struct TextFileContent {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Throws FileError (Kind::Open, "Impossible d'ouvrir le fichier ...") when the file cannot be read.
TextFileContent readTextFile(const QString& path);

// Writes atomically: a crash or a full disk leaves the old file or the new one, never a torn one.
// A text that Windows-1252 cannot hold is written as UTF-8 with a mark instead, never with lost
// characters; the encoding actually written is returned. Throws FileError (Kind::Create, "Impossible
// de créer le fichier ...") when the file cannot be written; the old file is then left as it was.
TextEncoding writeTextFile(const QString& path, const QString& text, TextEncoding encoding);

// The same conversions on bytes, for tests and callers that hold the bytes already.
TextFileContent decodeText(const QByteArray& bytes);
QByteArray encodeText(const QString& text, TextEncoding& encoding);

} // namespace store
