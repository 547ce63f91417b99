#pragma once

#include "settings/TextKeys.h"
#include "store/Status.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace store {
class FileError;
} // namespace store

namespace session {

// What a command of the session did, for the window to show: how the flow ended, the catalogue text
// it chose and the store's Status of what failed. The session never words a message; only the window
// looks the text up, or words the failure from its status.
struct [[nodiscard]] Outcome {
    enum class Status {
        Done,     // the flow ran to its end; a message may still be due (a refused name that the flow
                  // passes over, a rename that failed but after which the list is shown again)
        Refused,  // the answer given cannot be used (name taken, forbidden characters): nothing changed
        Failed,   // a file or folder could not be read, written, created, moved or deleted: the flow
                  // stopped there
        AskFirst, // the trash cannot take what is to be deleted: nothing changed; the message asks
                  // whether to delete it for good, which only the user may decide
    };

    Status status = Status::Done;
    // The catalogue text to show, filled with `arguments` (%1, %2, ...); none when nothing is to be said.
    std::optional<settings::TextKey> message;
    QStringList arguments;
    // What failed: the code, the file or folder, and the system's reason (shown after the message). A
    // file that could not be read or written, or a folder the system did not make, is said from it alone
    // (see spokenByFault()).
    store::Status fault;

    bool ok() const { return status == Status::Done; }
    bool failed() const { return status == Status::Failed; }
    // Whether the failure is said from its status rather than from `message`.
    bool spokenByFault() const {
        using Code = store::Status::Code;
        switch (fault.code()) {
        case Code::FolderNotMade:
        case Code::CannotOpen:
        case Code::NotAFile:
        case Code::TooLarge:
        case Code::CannotCreate:
        case Code::OutsideStore:
        case Code::NotWritten:
            return true;
        default:
            return false;
        }
    }
    bool hasMessage() const { return message.has_value() || spokenByFault(); }
    bool operator==(const Outcome&) const = default;

    static Outcome done() { return {}; }
    static Outcome refused(settings::TextKey key, const QStringList& arguments = {});
    static Outcome failure(settings::TextKey key, const store::Status& failure);
    // A file that could not be read or written.
    static Outcome fileError(const store::FileError& error);
};

// The outcome of a store operation on `path` that gives or takes `name`: `failureKey` for a failed add,
// rename or delete, the name-taken text for a name in use, the forbidden-characters text.
Outcome fromStore(const store::Status& result, const QString& path, settings::TextKey failureKey,
                  const QString& name);

} // namespace session
