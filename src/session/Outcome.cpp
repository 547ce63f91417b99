/*
 * Builds the outcomes that carry more than plain success, and translates a store operation's
 * status into one of them. fromStore picks by status code: refusals carry only a message, while
 * failures also carry the status as `fault`.
 */
#include "session/Outcome.h"

#include "store/FileError.h"
#include "store/Operations.h"

namespace session {

Outcome Outcome::refused(settings::TextKey key, const QStringList& arguments) {
    Outcome outcome;
    outcome.status = Status::Refused;
    outcome.message = key;
    outcome.arguments = arguments;
    return outcome;
}

Outcome Outcome::failure(settings::TextKey key, const store::Status& failure) {
    Outcome outcome;
    outcome.status = Status::Failed;
    outcome.message = key;
    outcome.fault = failure;
    return outcome;
}

// `message` stays unset: the window words this from `fault`, provided its code is one that
// spokenByFault() lists.
Outcome Outcome::fileError(const store::FileError& error) {
    Outcome outcome;
    outcome.status = Status::Failed;
    outcome.fault = error.status();
    return outcome;
}

Outcome fromStore(const store::Status& result, const QString& path, settings::TextKey failureKey,
                  const QString& name) {
    using settings::TextKey;
    using Code = store::Status::Code;
    switch (result.code()) {
    case Code::Ok:
        return Outcome::done();
    case Code::ForbiddenChars:
        return Outcome::refused(TextKey::ForbiddenCharacters);
    case Code::TrashUnavailable: {
        // The reason is one of the question's arguments, not a tail after it.
        Outcome outcome =
            Outcome::failure(TextKey::TrashCannotTakeQuestion, store::Status(Code::TrashUnavailable, path));
        // Replaces the Failed that failure() set, so ok() and failed() are both false and a caller
        // has to test for AskFirst itself.
        outcome.status = Outcome::Status::AskFirst;
        outcome.arguments = {name, result.reason()};
        return outcome;
    }
    case Code::NameTaken:
        return Outcome::refused(TextKey::NameTakenNamed, {name});
    default:
        break;
    }
    // Codes without a case of their own end here, under the caller's key; `name` is not used for
    // them.
    return Outcome::failure(failureKey, result.at(path));
}

} // namespace session
