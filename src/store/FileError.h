#pragma once

#include "store/Status.h"

#include <exception>

namespace store {

// The one exception of the lower libraries, thrown where a file could not be read or written: a text of
// the store (CannotOpen, NotAFile, TooLarge, CannotCreate, OutsideStore) or configuration.ini
// (NotWritten). It carries the Status and no sentence. The window catches it at the edge of the handler
// that was running, words the status and goes on.
class FileError : public std::exception {
public:
    explicit FileError(Status status) : status_(std::move(status)) {}

    const Status& status() const { return status_; }
    QString path() const { return status_.path(); }
    // For logs and tests only; the user sees the window's sentence.
    const char* what() const noexcept override { return "store::FileError"; }

private:
    Status status_;
};

} // namespace store
