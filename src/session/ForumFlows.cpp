// Leaving a forum for another, and the add, rename and delete of forums.
#include "session/Session.h"

#include "store/Names.h"
#include "store/Operations.h"
#include "store/Scan.h"

namespace session {

using settings::TextKey;

Outcome Session::openForum(const QString& forum, store::ForumListing* listing) {
    if (std::optional<Outcome> refused = unreachable(storeRoot_ + forum, forum))
        return *refused;
    if (Outcome saved = save(); !saved.ok())
        return saved;
    closeSpeech();
    subcats_.clear();
    shownSubcat_.clear();
    forum_ = forum;
    // Nothing is deleted in a forum folder that leads out of the store: no leftovers of ours are there.
    const bool inside = !refusedOutside();
    if (!listing) {
        if (inside)
            store::RemoveSaveLeftovers(storeRoot_, forum_);
        return Outcome::done();
    }
    // Most folders hold no save leftovers: the one listing that tells so is the one shown.
    *listing = store::ListForum(storeRoot_, forum_);
    if (inside && listing->mayHoldLeftovers && store::RemoveSaveLeftovers(storeRoot_, forum_) > 0)
        *listing = store::ListForum(storeRoot_, forum_);
    return Outcome::done();
}

Outcome Session::addForum(const QString& name) {
    // An empty store root (its setting could not be written at start-up) would put the forum in
    // whatever the current folder is.
    if (storeRoot_.isEmpty())
        return Outcome::failure(TextKey::CannotAdd, store::Status(store::Status::Code::CannotAdd, name));
    if (std::optional<Outcome> refused = taken(store::ListForumFolders(storeRoot_), name))
        return *refused;
    return fromStore(store::AddForum(storeRoot_, name), storeRoot_ + name, TextKey::CannotAdd, name);
}

Outcome Session::renameForum(const QString& newName) {
    if (std::optional<Outcome> refused = unreachable(storeRoot_ + forum_, forum_))
        return *refused;
    if (store::HasForbiddenChars(newName))
        return Outcome::refused(TextKey::ForbiddenCharacters);
    QStringList others = store::ListForumFolders(storeRoot_);
    others.removeIf([this](const QString& other) { return other == forum_; });
    if (std::optional<Outcome> refused = taken(others, newName))
        return *refused;
    const Outcome renamed = fromStore(store::RenameForum(storeRoot_, forum_, newName), storeRoot_ + forum_,
                                      TextKey::CannotRename, newName);
    if (renamed.ok()) {
        (void)history().moveForum(forum_, newName);
        forum_ = newName;
    }
    return renamed;
}

Outcome Session::deleteForum(const QString& name, store::DeleteMode mode) {
    if (std::optional<Outcome> refused = unreachable(storeRoot_ + name, name))
        return *refused;
    const store::Status result = store::DeleteForum(storeRoot_, name, mode);
    if (!result.ok())
        return fromStore(result, storeRoot_ + name, TextKey::CannotDelete, name);
    // The editor's last text is not saved.
    closeSpeech();
    subcats_.clear();
    shownSubcat_.clear();
    return Outcome::done();
}

} // namespace session
