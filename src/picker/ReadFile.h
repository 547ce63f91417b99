#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace picker {

struct FileBytes {
    QByteArray bytes;
    qint64 modified = 0; // milliseconds since the epoch
};

// A whole file and its modification time, in as few system calls as the system allows (the index reads
// every file of the store). Nothing when the file cannot be opened or read.
std::optional<FileBytes> readWholeFile(const QString& path);
// The same into `bytes`, whose allocation serves again when it is large enough; gives the modification
// time.
std::optional<qint64> readWholeFileInto(const QString& path, QByteArray& bytes);

// The size and modification time of a file, as readWholeFile gives them; nothing when there is none.
struct FileStamp {
    qint64 size = 0;
    qint64 modified = 0; // milliseconds since the epoch
};
std::optional<FileStamp> stampOfFile(const QString& path);

} // namespace picker
