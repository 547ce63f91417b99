#include "session/Outcome.h"

#include "store/FileError.h"
#include "store/Operations.h"
#include "store/SafeRead.h"

#include <QDir>

namespace session {

Outcome Outcome::refused(settings::TextKey key, const QStringList& arguments) {
    Outcome outcome;
    outcome.status = Status::Refused;
    outcome.message = key;
    outcome.arguments = arguments;
    return outcome;
}

Outcome Outcome::failure(settings::TextKey key, const QString& path, const QString& reason) {
    Outcome outcome;
    outcome.status = Status::Failed;
    outcome.message = key;
    outcome.path = path;
    outcome.reason = reason;
    return outcome;
}

Outcome Outcome::fileError(const store::FileError& error) {
    Outcome outcome;
    outcome.status = Status::Failed;
    outcome.path = error.path();
    outcome.sentence = error.message();
    // A refused file is said in the user's language; the sentence stays for a catalogue without it.
    const QString path = QDir::toNativeSeparators(error.path());
    switch (error.cause()) {
    case store::FileError::Cause::NotAFile:
        outcome.message = settings::TextKey::NotAFile;
        outcome.arguments = {path};
        break;
    case store::FileError::Cause::TooLarge:
        outcome.message = settings::TextKey::FileTooLarge;
        outcome.arguments = {path, QString::number(store::wholeMegabytes(error.size())),
                             QString::number(store::wholeMegabytes(store::kTextSizeCap))};
        break;
    case store::FileError::Cause::OutsideStore:
        outcome.message = settings::TextKey::LinkLeadsOutside;
        outcome.arguments = {path};
        break;
    case store::FileError::Cause::System:
        break;
    }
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
    case Code::FolderNotMade: {
        Outcome outcome = Outcome::failure(failureKey, path);
        outcome.sentence = QStringLiteral("Erreur") + QString::number(result.systemError());
        return outcome;
    }
    case Code::TrashUnavailable: {
        Outcome outcome = Outcome::failure(TextKey::TrashCannotTakeQuestion, path);
        outcome.status = Outcome::Status::AskFirst;
        outcome.arguments = {name, result.reason()};
        return outcome;
    }
    case Code::NameTaken:
        return Outcome::refused(TextKey::NameTakenNamed, {name});
    default:
        break;
    }
    return Outcome::failure(failureKey, path, result.reason());
}

} // namespace session
