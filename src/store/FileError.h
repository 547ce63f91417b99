#pragma once

#include <QString>

#include <stdexcept>

namespace store {

// A text file that could not be read or written. message() is the sentence to show the user as it is:
// "Impossible d'ouvrir le fichier \"<path>\". <reason>" or "Impossible de créer le fichier \"<path>\".
// <reason>". The window catches it at the edge of the handler that was running, shows message() in a plain
// message box and goes on; what() holds the same text in UTF-8.
class FileError : public std::runtime_error {
public:
    enum class Kind { Open, Create };
    // Why, where the window can say it in the user's language: a file that is no ordinary file (a
    // FIFO, a device, a socket) or one too large to open is refused before it is read; a file that
    // leads out of the store through a link is never written.
    enum class Cause { System, NotAFile, TooLarge, OutsideStore };

    FileError(Kind kind, const QString& path, const QString& reason, Cause cause = Cause::System,
              qint64 size = 0);

    Kind kind() const { return kind_; }
    Cause cause() const { return cause_; }
    qint64 size() const { return size_; } // the file's size, for TooLarge
    QString path() const { return path_; }
    QString message() const { return message_; }

private:
    Kind kind_;
    Cause cause_;
    qint64 size_;
    QString path_;
    QString message_;
};

} // namespace store
