#pragma once

#include "store/Status.h"

#include <QString>

#include <functional>
#include <optional>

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

// Reads through the safe reader (SafeRead.h): never waits on a FIFO or a device, never reads more than
// kTextSizeCap. Throws FileError (Status::Code::CannotOpen, with the path and the system's reason) when
// the file cannot be read, NotAFile or TooLarge for a file refused before it is read.
TextFileContent readTextFile(const QString& path);

class FileError;
struct FileRead;
// The FileError for a read that the safe reader refused.
FileError openError(const QString& path, const FileRead& read);

// Writes atomically: a crash or a full disk leaves the old file or the new one, never a torn one.
// A text that Windows-1252 cannot hold is written as UTF-8 with a mark instead, never with lost
// characters; the encoding actually written is returned. Throws FileError (Status::Code::CannotCreate,
// with the path and the system's reason) when the file cannot be written; the old file is then left as it
// was.
TextEncoding writeTextFile(const QString& path, const QString& text, TextEncoding encoding);

// Replaces the file at `path` with `bytes` through Qt's save file, checking every step: the temporary file
// opens, takes every byte, flushes them to the system (a full disk shows up here, since a short write
// only fills Qt's buffer), and is renamed over the old file. On any failure the temporary file is
// removed, the old file stays as it was, and the status is CannotCreate with the system's reason.
Status replaceFile(const QString& path, const QByteArray& bytes);

// The steps of replaceFile, for the test seam below.
enum class WriteStep { Open, Write, Flush, Commit };

// Test seam: when set, replaceFile asks it before each step; a reason it returns makes that step fail
// as the system would (Write then writes only half of the bytes; Commit does not rename). Lets tests
// without the rights to fill a real file system check every caller's failure path. Empty to remove.
using WriteFaultHook = std::function<std::optional<QString>(const QString& path, WriteStep step)>;
void setWriteFaultHook(WriteFaultHook hook);

// The same conversions on bytes, for tests and callers that hold the bytes already.
TextFileContent decodeText(const QByteArray& bytes);
QByteArray encodeText(const QString& text, TextEncoding& encoding);

} // namespace store
