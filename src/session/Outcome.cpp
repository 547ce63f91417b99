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
    case Code::NameTaken:
        return Outcome::refused(TextKey::NameTakenNamed, {name});
    default:
        break;
    }
    return Outcome::failure(failureKey, result.at(path));
}

} // namespace session
