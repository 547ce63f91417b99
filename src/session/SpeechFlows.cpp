// The save points of a selection change and the add, delete and rename of speeches.
#include "session/Session.h"

#include "session/Attempt.h"
#include "store/Names.h"
#include "store/Operations.h"
#include "store/Scan.h"
#include "store/Subcats.h"

#include <QScopeGuard>

#include <algorithm>

namespace session {

using settings::TextKey;

QStringList Session::speeches(const QString& forum) const {
    return store::ListSpeechNames(storeRoot_ + forum, false);
}

std::optional<Outcome> Session::taken(const QStringList& names, const QString& name) {
    const bool found = std::any_of(names.begin(), names.end(),
                                   [&](const QString& other) { return store::sameName(other, name); });
    if (!found)
        return std::nullopt;
    return Outcome::refused(TextKey::NameTakenNamed, {name});
}

Outcome Session::save() {
    return attempt([this] { saveOpenText(); });
}

Outcome Session::saveShownSubcat() {
    return attempt([this] {
        if (subcatOpen_)
            saveSubcat(speech_, shownSubcat_);
    });
}

Outcome Session::selectSpeech(const QString& name) {
    if (std::optional<Outcome> refused = unreachable(textFilePath(name), name))
        return *refused;
    if (Outcome saved = attempt([this] { saveBeforeLeaving(); }); !saved.ok())
        return saved;
    if (Outcome opened = attempt([&] { openSpeech(name); }); !opened.ok()) {
        subcats_.clear();
        return opened;
    }
    return refreshSubcats();
}

Outcome Session::reload() {
    undoableShow_ = true;
    const auto shown = qScopeGuard([this] { undoableShow_ = false; });
    return attempt([this] {
        if (subcatOpen_)
            loadSubcat(speech_, shownSubcat_);
        else if (!speech_.isEmpty())
            loadText(speech_);
    });
}

void Session::listSubcats() {
    subcats_ = speech_.isEmpty() ? QStringList() : store::ListSubcats(storeRoot_, forum_, speech_);
}

Outcome Session::refreshSubcats() {
    listSubcats();
    subcatOpen_ = false;
    shownSubcat_.clear();
    if (subcats_.isEmpty())
        return Outcome::done();
    const Outcome loaded = attempt([this] { loadSubcat(speech_, subcats_.first()); });
    if (loaded.ok())
        subcatOpen_ = true;
    else
        // The editor holds the ".txt" text: with a sub-category listed, a save would go into it.
        subcats_.clear();
    return loaded;
}

Outcome Session::addSpeech(const QString& name, const store::ForumFileNames* listed) {
    if (std::optional<Outcome> refused = refusedOutside())
        return *refused;
    if (std::optional<Outcome> refused =
            taken(store::ListSpeechesLike(storeRoot_, forum_, name, listed), name))
        return *refused;
    // The open speech is saved before anything is created: when that save fails, nothing is half done.
    if (!speech_.isEmpty()) {
        if (Outcome saved = attempt([this] { saveText(speech_); }); !saved.ok())
            return saved;
    }
    const QString path = textFilePath(name);
    const Outcome added =
        fromStore(store::AddSpeech(storeRoot_, forum_, name, listed), path, TextKey::CannotAdd, name);
    if (!added.ok())
        return added;
    if (Outcome loaded = attempt([&] { loadText(name); }); !loaded.ok()) {
        store::RemoveCreatedFile(path);
        return loaded;
    }
    // A new speech has no sub-category.
    speech_ = name;
    subcatOpen_ = false;
    shownSubcat_.clear();
    subcats_.clear();
    return Outcome::done();
}

Outcome Session::deleteSpeech(const QString& name, store::DeleteMode mode) {
    if (std::optional<Outcome> refused = refusedOutside())
        return *refused;
    if (std::optional<Outcome> refused = unreachable(textFilePath(name), name))
        return *refused;
    const store::Status result = store::DeleteSpeechFiles(storeRoot_, forum_, name, mode);
    if (!result.ok())
        return fromStore(result, textFilePath(name), TextKey::CannotDelete, name);
    closeSpeech();
    // The unsaved text was dropped with the speech.
    forgetSavedTexts();
    return Outcome::done();
}

Outcome Session::renameSpeech(const QString& oldName, const QString& newName) {
    if (std::optional<Outcome> refused = refusedOutside())
        return *refused;
    if (std::optional<Outcome> refused = unreachable(textFilePath(oldName), oldName))
        return *refused;
    if (store::HasForbiddenChars(newName))
        return Outcome::refused(TextKey::ForbiddenCharacters);
    QStringList others = speeches();
    others.removeIf([&](const QString& other) { return other == oldName; });
    if (std::optional<Outcome> refused = taken(others, newName))
        return *refused;
    // The open text goes to disk first, so that the rename carries the latest edits along.
    if (Outcome saved = save(); !saved.ok())
        return saved;
    const store::Status result = store::RenameSpeechFiles(storeRoot_, forum_, oldName, newName);
    if (!result.ok())
        return fromStore(result, textFilePath(oldName), TextKey::CannotRename, newName);
    textFileMoved(oldName, newName);
    historyFollowsSpeech(oldName, newName);
    if (!speech_.isEmpty())
        speech_ = newName;
    // The sub-categories kept their names under the new speech name; the first one is shown. The rename
    // is done even when it cannot be read.
    Outcome shown = refreshSubcats();
    shown.status = Outcome::Status::Done;
    return shown;
}

} // namespace session
