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

} // namespace picker
