#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The one way the program reads a whole file that the user or another program can reach: a speech,
// a sub-category, configuration.ini, langues.ini, a recovery journal entry, the search index's files.
//
// - It never waits: the file is opened without blocking (a FIFO with no writer, a device), and only
//   a regular file (on Windows a disk file) is read. A FIFO, a device, a socket or a link to one is
//   refused as NotAFile before a single byte is read.
// - It never reads without bound: a file larger than the cap is refused as TooLarge, also one that
//   grows past the cap while it is read.
// - A symbolic link is followed, but only to a regular file. Whether the file then lies inside the
//   store is the caller's question (see StoreBounds.h): reading through a link is harmless, writing
//   through one is not.
namespace store {

// The most a text of the store may hold to be opened. The program opens texts of a few hundred
// megabytes (a 200 MB speech, which written as UTF-16 takes 400 MB on disk); beyond 512 MiB a text is
// no canned reply, and opening it would only risk running out of memory (the decoded text takes about
// three times its file's size while it is read).
inline constexpr qint64 kTextSizeCap = qint64(512) << 20;
// configuration.ini and langues.ini: a few kilobytes; anything near this cap is not one of ours.
inline constexpr qint64 kSettingsSizeCap = qint64(16) << 20;

struct FileRead {
    enum class Status {
        Done,
        Missing,  // nothing at the path (or a dangling link)
        Failed,   // the system refused: no right to read, a folder, an input/output error
        NotAFile, // a FIFO, a device, a socket: never read
        TooLarge, // more than the cap
    };
    Status status = Status::Failed;
    QByteArray bytes;
    qint64 size = 0;     // the file's size; for TooLarge, at least the cap plus one
    qint64 modified = 0; // milliseconds since the epoch
    QString reason;      // the system's reason, for Missing and Failed

    bool ok() const { return status == Status::Done; }
};

// Reads the whole file at `path`, at most `cap` bytes.
FileRead readRegularFile(const QString& path, qint64 cap = kTextSizeCap);

// A size in whole megabytes (MiB) for a message, rounded up so that a refused file never shows as
// smaller than the cap.
qint64 wholeMegabytes(qint64 bytes);

// The reason to show after "Impossible d'ouvrir le fichier" for a refused read, in plain words: the
// system's reason, or what the file is. The window says it in the user's language instead where it can.
QString readProblemReason(const FileRead& read);

#ifdef Q_OS_UNIX
// The opening step on its own, for readers that keep a folder open and read many files of it (the
// search index): `name` in the folder `folderFd` (or a path with AT_FDCWD), opened without blocking,
// closed on exec, checked to be a regular file. On success `fd` is the descriptor; the caller closes it.
// With AfterOpen::Block its reads block again as usual. AfterOpen::KeepNonBlocking saves that system
// call for a reader that opens thousands of files in a row: a regular file on a local disk reads the
// same either way, and the reader calls clearNonBlocking() when a read answers EAGAIN.
enum class AfterOpen { Block, KeepNonBlocking };
void clearNonBlocking(int fd);
struct OpenedFile {
    int fd = -1;
    FileRead::Status status = FileRead::Status::Failed;
    qint64 size = 0;
    qint64 modified = 0; // milliseconds since the epoch
    int error = 0;       // errno for Missing and Failed
};
OpenedFile openRegularAt(int folderFd, const char* name, AfterOpen mode = AfterOpen::Block);
#endif

} // namespace store
