// Switching between a speech's sub-categories, and their add, rename and delete.
#include "session/Session.h"

#include "session/Attempt.h"

#include "store/Names.h"
#include "store/Operations.h"
#include <QFileInfo>

namespace session {

using settings::TextKey;

Outcome Session::chooseSubcat(const QString& sub) {
    if (std::optional<Outcome> refused = unreachable(subcatFilePath(speech_, sub), sub))
        return *refused;
    const QString previous = shownSubcat_;
    return attempt([&] {
        // A change made with the keyboard while the list is closed did not save at a drop-down.
        if (!previous.isEmpty() && previous != sub)
            saveSubcat(speech_, previous);
        loadSubcat(speech_, sub);
        saveSubcat(speech_, sub);
    });
}

Outcome Session::showNextSubcat() {
    if (!subcatOpen_ || subcats_.isEmpty())
        return Outcome::done();
    const qsizetype current = subcats_.indexOf(shownSubcat_);
    const QString next = subcats_.at(current + 1 >= subcats_.size() ? 0 : current + 1);
    return attempt([&] {
        saveSubcat(speech_, shownSubcat_);
        loadSubcat(speech_, next);
    });
}

Outcome Session::addFirstSubcat() {
    if (std::optional<Outcome> refused = refusedOutside())
        return *refused;
    const QString path = subcatFilePath(speech_, speech_);
    const Outcome added =
        fromStore(store::AddSubcat(storeRoot_, forum_, speech_, speech_), path, TextKey::CannotAdd, speech_);
    if (!added.ok())
        return added;
    if (Outcome filled = attempt([this] { saveSubcat(speech_, speech_); }); !filled.ok()) {
        // Left empty, the new sub-category would be shown at the next visit of the speech and its empty
        // text saved over the speech's own.
        store::RemoveCreatedFile(path);
        return filled;
    }
    return refreshSubcats();
}

Outcome Session::addSubcat(const QString& name) {
    if (std::optional<Outcome> refused = refusedOutside())
        return *refused;
    // A sub-category may not bear the name of a speech of the forum.
    if (std::optional<Outcome> refused = taken(speeches(), name))
        return *refused;
    if (std::optional<Outcome> refused = taken(subcats_, name))
        return *refused;
    Outcome outcome;
    if (store::HasForbiddenChars(name)) {
        // Told, and the list is shown again all the same.
        outcome.message = TextKey::ForbiddenCharacters;
    } else {
        outcome = fromStore(store::AddSubcat(storeRoot_, forum_, speech_, name),
                            subcatFilePath(speech_, name), TextKey::CannotAdd, name);
        if (!outcome.ok())
            return outcome;
    }
    const Outcome shown = refreshSubcats();
    return shown.ok() ? outcome : shown;
}

Outcome Session::renameSubcat(const QString& newName) {
    if (std::optional<Outcome> refused = refusedOutside())
        return *refused;
    const QString oldName = shownSubcat_;
    if (std::optional<Outcome> refused = taken(speeches(), newName))
        return *refused;
    Outcome outcome;
    // Confirming the shown name, or another one's in exactly this spelling, is told; the rename goes on
    // and changes nothing then.
    if (subcats_.contains(newName))
        outcome = Outcome::refused(TextKey::NameTakenNamed, {newName});
    if (store::HasForbiddenChars(newName)) {
        outcome = Outcome::refused(TextKey::ForbiddenCharacters);
    } else {
        // A failed save stops here with its own message, which says why; nothing has moved.
        if (Outcome saved = attempt([&] { saveSubcat(speech_, oldName); }); !saved.ok())
            return saved;
        const Outcome moved = fromStore(store::RenameSubcat(storeRoot_, forum_, speech_, oldName, newName),
                                        subcatFilePath(speech_, oldName), TextKey::CannotAdd, newName);
        if (moved.ok())
            (void)history().moveText(forum_, QFileInfo(subcatFilePath(speech_, oldName)).fileName(),
                                     QFileInfo(subcatFilePath(speech_, newName)).fileName());
        if (!moved.ok() && !outcome.hasMessage())
            outcome = moved;
    }
    // The list is shown again whatever happened to the file: it shows what the folder holds.
    outcome.status = Outcome::Status::Done;
    const Outcome shown = refreshSubcats();
    return shown.ok() ? outcome : shown;
}

Outcome Session::deleteSubcat(store::DeleteMode mode) {
    if (std::optional<Outcome> refused = refusedOutside())
        return *refused;
    const QString sub = shownSubcat_;
    const store::Status result = store::DeleteSubcat(storeRoot_, forum_, speech_, sub, mode);
    const Outcome deleted = fromStore(result, subcatFilePath(speech_, sub), TextKey::CannotDelete, sub);
    // Nothing was deleted and the user is yet to say whether to delete for good: the text stays shown.
    if (deleted.status == Outcome::Status::AskFirst)
        return deleted;
    // With none left the editor keeps the deleted text, which the next selection change writes to the
    // speech's text file.
    const Outcome shown = refreshSubcats();
    return deleted.ok() ? shown : deleted;
}

} // namespace session
