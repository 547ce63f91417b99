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

    FileError(Kind kind, const QString& path, const QString& reason);

    Kind kind() const { return kind_; }
    QString path() const { return path_; }
    QString message() const { return message_; }

private:
    Kind kind_;
    QString path_;
    QString message_;
};

} // namespace store
