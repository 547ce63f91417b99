// What every platform's safe reader shares: the words for a refused read.
#include "store/SafeRead.h"

namespace store {

qint64 wholeMegabytes(qint64 bytes) {
    constexpr qint64 megabyte = qint64(1) << 20;
    return (bytes + megabyte - 1) / megabyte;
}

QString readProblemReason(const FileRead& read) {
    switch (read.status) {
    case FileRead::Status::NotAFile:
        return QStringLiteral("Not an ordinary file (a pipe, a device or a socket): it is not read.");
    case FileRead::Status::TooLarge:
        return QStringLiteral("Too large to open: %1 MB.").arg(wholeMegabytes(read.size));
    case FileRead::Status::Done:
    case FileRead::Status::Missing:
    case FileRead::Status::Failed:
        break;
    }
    return read.reason;
}

} // namespace store
