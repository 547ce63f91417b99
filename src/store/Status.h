#pragma once

#include <QString>
#include <QtGlobal>

namespace store {

// How an operation of the lower libraries (store, settings, session) went: a code, the path that failed
// and the system's reason. It is the one result type below the window, and it holds no sentence: only
// the window words one, from the catalogue, after the code.
class [[nodiscard]] Status {
public:
    enum class Code {
        Ok,
        ForbiddenChars, // a name the store refuses (see Names.h)
        NameTaken,      // another entry bears the name
        CannotAdd,      // a forum, speech or sub-category could not be made (reason: the system's, if any)
        CannotRename,
        CannotDelete,
        TrashUnavailable, // the trash cannot take what is to be deleted (reason: why); nothing was deleted
        FolderNotMade, // a folder the system did not create (a forum's: systemError() holds its error number)
        CannotOpen,    // a file that could not be read
        NotAFile,      // a file refused before it is read: a pipe, a device, a socket
        TooLarge,      // a file refused before it is read: size() bytes, more than the cap
        CannotCreate,  // a file that could not be written
        OutsideStore,  // a file that a link leads out of the store: never written
        NotWritten,    // configuration.ini refused a write
    };

    Status() = default;
    explicit Status(Code code, QString path = QString(), QString reason = QString())
        : code_(code), path_(std::move(path)), reason_(std::move(reason)) {}
    static Status fine() { return Status(); }
    static Status systemError(Code code, const QString& path, int error) {
        Status status(code, path);
        status.systemError_ = error;
        return status;
    }
    static Status tooLarge(const QString& path, qint64 size, const QString& reason) {
        Status status(Code::TooLarge, path, reason);
        status.size_ = size;
        return status;
    }

    bool ok() const { return code_ == Code::Ok; }
    Code code() const { return code_; }
    QString path() const { return path_; }
    QString reason() const { return reason_; } // the system's explanation; may be empty
    int systemError() const { return systemError_; }
    qint64 size() const { return size_; }
    // The same status about `path`, for a caller that knows better which path failed.
    Status at(const QString& path) const {
        Status status = *this;
        status.path_ = path;
        return status;
    }
    bool operator==(const Status&) const = default;

private:
    Code code_ = Code::Ok;
    QString path_;
    QString reason_;
    int systemError_ = 0;
    qint64 size_ = 0;
};

} // namespace store
