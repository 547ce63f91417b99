#pragma once

#include "store/SafeRead.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace picker {

// A folder whose files are read one after the other: opened once, so that the system does not walk its
// whole path again for each file.
class FolderReader {
public:
    explicit FolderReader(const QString& folder);
    ~FolderReader();
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    // Only regular files of at most store::kTextSizeCap bytes are read: a FIFO, a device or a socket
    // gives nothing at once, never a wait.
    //
    // The whole file `name` into `bytes`, whose allocation serves again when it is large enough, in as
    // few system calls as the system allows (the index reads every file of the store); gives its
    // modification time. Nothing when the file cannot be opened or read.
    std::optional<qint64> readInto(const QString& name, QByteArray& bytes) const;

    // Reads the file `name` whole into the memory that `place` gives for the size the system reports,
    // which must hold one byte more. Nothing when the file cannot be read; `grew` when it holds more than
    // that size by now, and must be read with readInto. (On Windows the file is read whole first and
    // `place` is given its true size, so it never grew.)
    struct Placed {
        qint64 modified = 0;
        std::size_t size = 0;
        bool grew = false;
    };
    std::optional<Placed> readPlaced(const QString& name,
                                     const std::function<char*(std::size_t)>& place) const;

private:
#ifdef Q_OS_UNIX
    store::OpenedFile open(const QString& name) const; // a regular file only, opened without blocking
#endif

    QString folder_;
    int handle_ = -1;
};

// The size and modification time of a file, as FolderReader gives them; nothing when there is none.
struct FileStamp {
    qint64 size = 0;
    qint64 modified = 0; // milliseconds since the epoch
};
std::optional<FileStamp> stampOfFile(const QString& path);

} // namespace picker
