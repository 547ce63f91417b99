#pragma once

#include "settings/TextKeys.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace store {
class FileError;
class Status;
} // namespace store

namespace session {

// What a command of the session did, for the window to show. The session never words a message: it
// names the catalogue text and its arguments; only the window looks the text up and shows it.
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
    QString path;   // the file or folder that failed
    QString reason; // the system's reason, shown after the message
    // A sentence already worded by the store (a text file that could not be read or written, the
    // system's error code of a folder that could not be made), shown as it is instead of `message`;
    // for a refused file (isRefusedFile()) only when the catalogue lacks `message`.
    QString sentence;

    bool ok() const { return status == Status::Done; }
    bool failed() const { return status == Status::Failed; }
    bool hasMessage() const { return message.has_value() || !sentence.isEmpty(); }
    // A file refused before it was read or written: not an ordinary file, too large, a link out of
    // the store.
    bool isRefusedFile() const {
        return message == settings::TextKey::NotAFile || message == settings::TextKey::FileTooLarge ||
               message == settings::TextKey::LinkLeadsOutside;
    }
    bool operator==(const Outcome&) const = default;

    static Outcome done() { return {}; }
    static Outcome refused(settings::TextKey key, const QStringList& arguments = {});
    static Outcome failure(settings::TextKey key, const QString& path, const QString& reason = {});
    // A text file that could not be read or written.
    static Outcome fileError(const store::FileError& error);
};

// The outcome of a store operation on `path` that gives or takes `name`: `failureKey` for a failed add,
// rename or delete, the name-taken text for a name in use, the forbidden-characters text.
Outcome fromStore(const store::Status& result, const QString& path, settings::TextKey failureKey,
                  const QString& name);

} // namespace session
