#include "ui/StoreFollower.h"

#include "session/Session.h"
#include "store/Names.h"
#include "store/Scan.h"
#include "store/StoreWatcher.h"
#include "store/Subcats.h"
#include "ui/DropDownCombo.h"
#include "ui/EditorFill.h"
#include "ui/MarkupToolbar.h"
#include "ui/PanelHost.h"
#include "ui/SpeechList.h"
#include "ui/SubcatBar.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

enum Pending : unsigned {
    ForumsChanged = 1,
    ForumChanged = 2,
    FileChanged = 4,
    FileRemoved = 8,
};

QStringList sorted(QStringList names) {
    std::sort(names.begin(), names.end());
    return names;
}

QStringList itemsOf(const QComboBox& box) {
    QStringList items;
    for (int k = 0; k < box.count(); ++k)
        items << box.itemText(k);
    return items;
}

// The caret and the scroll of an editor, put back after its text was replaced as far as the new text
// allows.
struct EditorPlace {
    explicit EditorPlace(const QPlainTextEdit& editor)
        : anchor(editor.textCursor().anchor()), position(editor.textCursor().position()),
          vertical(editor.verticalScrollBar()->value()), horizontal(editor.horizontalScrollBar()->value()) {}

    void restore(QPlainTextEdit& editor) const {
        QTextCursor cursor = editor.textCursor();
        const int end = static_cast<int>(editor.document()->characterCount()) - 1;
        cursor.setPosition(std::min(anchor, end));
        cursor.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
        editor.verticalScrollBar()->setValue(vertical);
        editor.horizontalScrollBar()->setValue(horizontal);
    }

    int anchor;
    int position;
    int vertical;
    int horizontal;
};

} // namespace

StoreFollower::StoreFollower(PanelHost& host, session::Session& session, const Controls& controls,
                             std::function<void(const QString&)> notice, std::function<bool()> handlerRunning,
                             QObject* parent)
    : QObject(parent), host_(host), session_(session), c_(controls), notice_(std::move(notice)),
      handlerRunning_(std::move(handlerRunning)) {
    watcher_ = new store::StoreWatcher(this);
    connect(watcher_, &store::StoreWatcher::forumsChanged, this, [this] { outsideChange(ForumsChanged); });
    connect(watcher_, &store::StoreWatcher::forumChanged, this, [this] { outsideChange(ForumChanged); });
    connect(watcher_, &store::StoreWatcher::openFileChanged, this, [this] { outsideChange(FileChanged); });
    connect(watcher_, &store::StoreWatcher::openFileRemoved, this, [this] { outsideChange(FileRemoved); });
}

void StoreFollower::releaseForumWatch() {
    // On Windows a watched folder is only marked for deletion until the watch lets it go, and the
    // open file's watch holds its folder too: let both go before the folder is deleted or renamed.
    // follow() takes up what is shown once the handler is over.
    if (watcher_) {
        watcher_->setOpenFile(QString());
        watcher_->setForum(QString());
    }
}

void StoreFollower::showForumListing(store::ForumListing listing) {
    c_.speechList->setAll(std::move(listing.speeches));
    if (!watcher_ || c_.forumBox->currentIndex() < 0)
        return;
    // The watcher compares later listings with this one rather than list a big folder once more.
    if (watcher_->storeRoot() != session_.storeRoot())
        watcher_->setStoreRoot(session_.storeRoot());
    watcher_->setForum(session_.forum(), std::move(listing.files));
}

void StoreFollower::follow() {
    const QString root = session_.storeRoot();
    const QString forum = c_.forumBox->currentIndex() >= 0 ? session_.forum() : QString();
    const QString file = session_.openTextPath();
    if (watcher_->storeRoot() != root)
        watcher_->setStoreRoot(root);
    if (watcher_->forum() != forum)
        watcher_->setForum(forum);
    if (watcher_->openFile() != file)
        watcher_->setOpenFile(file);
    // What came in while a handler ran is applied once the handler is over.
    if (!handlerRunning_() && pending_ != 0)
        QTimer::singleShot(0, this, &StoreFollower::applyOutsideChanges);
}

void StoreFollower::outsideChange(unsigned what) {
    pending_ |= what;
    if (!handlerRunning_())
        applyOutsideChanges();
}

void StoreFollower::applyOutsideChanges() {
    if (handlerRunning_() || pending_ == 0)
        return;
    const unsigned what = std::exchange(pending_, 0);
    host_.runHandler([&] {
        if (what & ForumsChanged)
            refreshForumBox();
        if (what & (ForumsChanged | ForumChanged)) {
            refreshSpeechList();
            refreshSubcatBox();
        }
        if (what & FileChanged)
            openFileChangedOutside();
        if (what & FileRemoved)
            openFileRemovedOutside();
    });
}

void StoreFollower::refreshForumBox() {
    QStringList names = store::ListForumFolders(session_.storeRoot());
    const QString current = c_.forumBox->currentIndex() >= 0 ? c_.forumBox->currentText() : QString();
    // The forum of the open text stays listed while it is gone: the next save point makes it again.
    const bool textOpen = !session_.speech().isEmpty();
    if (textOpen && !current.isEmpty() && !names.contains(current))
        names << current;
    if (sorted(names) == sorted(itemsOf(*c_.forumBox)))
        return;
    {
        const QSignalBlocker quiet(c_.forumBox);
        c_.forumBox->clear();
        c_.forumBox->addAllSorted(names);
        c_.forumBox->setCurrentIndex(
            current.isEmpty() ? -1
                              : c_.forumBox->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    if (!current.isEmpty() && c_.forumBox->currentIndex() < 0) {
        // The forum shown went, and no text of it was open: nothing is shown any more.
        c_.speechList->clear();
        c_.editor->clear();
        c_.editor->setEnabled(false);
        c_.toolbar->setEnabled(false);
    }
}

void StoreFollower::refreshSpeechList() {
    if (c_.forumBox->currentIndex() < 0)
        return;
    QStringList names = store::ListSpeechNames(session_.storeRoot() + session_.forum(), false);
    // The open speech stays listed while its file is gone: the next save point writes it back.
    const QString open = session_.speech();
    if (!open.isEmpty() && !names.contains(open))
        names << open;
    std::sort(names.begin(), names.end(), nameLess);
    if (c_.speechList->holds(names))
        return;
    const int selected = c_.speechList->itemIndex();
    const QString selectedName = selected >= 0 ? c_.speechList->item(selected) : QString();
    const int scroll = c_.speechList->verticalScrollBar()->value();
    c_.speechList->clear();
    c_.speechList->addAll(names);
    if (!selectedName.isEmpty())
        c_.speechList->setItemIndex(static_cast<int>(names.indexOf(selectedName)));
    c_.speechList->verticalScrollBar()->setValue(scroll);
}

void StoreFollower::refreshSubcatBox() {
    const QString speech = session_.speech();
    if (speech.isEmpty() || c_.forumBox->currentIndex() < 0)
        return;
    if (session_.subcatOpen()) {
        if (session_.subcatsChangedOutside()) {
            const QSignalBlocker quiet(c_.subcatBox);
            c_.subcats->show();
        }
        return;
    }
    // Sub-categories came for a speech shown without any: an unedited text makes way for the first one,
    // as a selection would show it; edits stay until the next selection.
    if (session_.hasUnsavedText() ||
        store::ListSubcats(session_.storeRoot(), session_.forum(), speech).isEmpty())
        return;
    const session::Outcome outcome = session_.refreshSubcats();
    {
        const QSignalBlocker quiet(c_.subcatBox);
        c_.subcats->show();
    }
    host_.showOutcome(outcome);
}

void StoreFollower::openFileChangedOutside() {
    const EditorPlace place(*c_.editor);
    switch (session_.openFileChangedOutside()) {
    case session::OutsideChange::Reloaded:
        c_.editorFill->finish(); // the caret goes back to its place in the whole text
        place.restore(*c_.editor);
        notice_(host_.textFor(settings::TextKey::OutsideChangeReloaded));
        break;
    case session::OutsideChange::Edited:
        notice_(host_.textFor(settings::TextKey::OutsideChangeEditedToo));
        break;
    case session::OutsideChange::Removed:
        notice_(host_.textFor(settings::TextKey::OutsideChangeRemoved));
        break;
    case session::OutsideChange::None:
        break;
    }
}

void StoreFollower::openFileRemovedOutside() {
    const QString path = session_.openTextPath();
    if (!path.isEmpty() && !QFileInfo::exists(path))
        notice_(host_.textFor(settings::TextKey::OutsideChangeRemoved));
}

void StoreFollower::versionKept(const QString& versionName) {
    // A save point is running: the list takes the new speech once it is over.
    pending_ |= ForumChanged;
    notice_(host_.textFor(settings::TextKey::OutsideVersionKept).arg(versionName));
}

void StoreFollower::applyVersionPattern() {
    // The catalogue's pattern names files: one that would not give a plain file name is not used.
    const QString pattern = host_.textFor(settings::TextKey::OutsideVersionName);
    const QString sample = pattern.contains(QLatin1String("%1")) && pattern.contains(QLatin1String("%2"))
                               ? pattern.arg(QStringLiteral("a"), QStringLiteral("2000-01-01 00-00-00"))
                               : QString();
    if (!sample.isEmpty() && !store::HasForbiddenChars(sample))
        session_.setVersionPattern(pattern);
    else
        session_.setVersionPattern(session::Session::defaultVersionPattern());
}
