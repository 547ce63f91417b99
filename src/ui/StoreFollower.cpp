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

#include <QDateTime>
#include <QDir>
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
};

// How long a new name counts as the new name of a file or forum that goes: a sync engine brings a
// rename as a new file and the old one gone, not always in one report.
constexpr qint64 arrivalKeptMs = 5000;

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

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
    connect(watcher_, &store::StoreWatcher::forumsChanged, this, [this] {
        arrived(watcher_->newForums(), true);
        outsideChange(ForumsChanged);
    });
    connect(watcher_, &store::StoreWatcher::forumChanged, this, [this] {
        arrived(watcher_->newFiles(), false);
        outsideChange(ForumChanged);
    });
    // A file that went is told by the session as a change of the open file.
    connect(watcher_, &store::StoreWatcher::openFileChanged, this, [this] { outsideChange(FileChanged); });
    connect(watcher_, &store::StoreWatcher::openFileRemoved, this, [this] { outsideChange(FileChanged); });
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
    if (watcher_->forum() != forum) {
        watcher_->setForum(forum);
        std::erase_if(arrivals_, [](const Arrival& a) { return !a.forum; });
    }
    if (watcher_->openFile() != file)
        watcher_->setOpenFile(file);
    // What came in while a handler ran is applied once the handler is over.
    if (!handlerRunning_() && pending_ != 0)
        QTimer::singleShot(0, this, &StoreFollower::applyOutsideChanges);
}

void StoreFollower::outsideChange(unsigned what) {
    pending_ |= what;
    // The reports of one change come one after the other: they are applied together, the open file
    // first, so that a text that went is closed or followed before the lists are shown again.
    if (!handlerRunning_() && !std::exchange(applyQueued_, true)) {
        QTimer::singleShot(0, this, [this] {
            applyQueued_ = false;
            applyOutsideChanges();
        });
    }
}

void StoreFollower::arrived(const QStringList& names, bool forum) {
    const qint64 now = nowMs();
    for (const QString& name : names)
        arrivals_.push_back({name, forum, now});
}

session::Arrivals StoreFollower::arrivals() {
    const qint64 oldest = nowMs() - arrivalKeptMs;
    std::erase_if(arrivals_, [oldest](const Arrival& a) { return a.at < oldest; });
    session::Arrivals lately;
    for (const Arrival& a : arrivals_)
        (a.forum ? lately.forums : lately.files) << a.name;
    return lately;
}

void StoreFollower::applyOutsideChanges() {
    if (handlerRunning_() || pending_ == 0)
        return;
    const unsigned what = std::exchange(pending_, 0);
    host_.runHandler([&] {
        const QString forumBefore = session_.forum();
        const bool openChanged = (what & FileChanged) && openFileChangedOutside();
        if ((what & ForumsChanged) || session_.forum() != forumBefore)
            refreshForumBox();
        if (openChanged || (what & (ForumsChanged | ForumChanged))) {
            refreshSpeechList();
            refreshSubcatBox();
        }
    });
}

void StoreFollower::refreshForumBox() {
    QStringList names = store::ListForumFolders(session_.storeRoot());
    // The open text's forum (which may have followed a rename), else the one picked.
    const bool textOpen = !session_.speech().isEmpty();
    const QString current = textOpen                           ? session_.forum()
                            : c_.forumBox->currentIndex() >= 0 ? c_.forumBox->currentText()
                                                               : QString();
    // The forum of a text with unsaved edits stays listed while it is gone: the next save point makes
    // it again.
    if (textOpen && !names.contains(current) && session_.hasUnsavedText())
        names << current;
    const int shown = c_.forumBox->currentIndex();
    if (sorted(names) == sorted(itemsOf(*c_.forumBox)) && (current.isEmpty() ? shown < 0 : shown >= 0) &&
        (shown < 0 || c_.forumBox->currentText() == current))
        return;
    {
        const QSignalBlocker quiet(c_.forumBox);
        c_.forumBox->clear();
        c_.forumBox->addAllSorted(names);
        c_.forumBox->setCurrentIndex(
            current.isEmpty() ? -1
                              : c_.forumBox->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    if (!current.isEmpty() && c_.forumBox->currentIndex() < 0)
        forumGone(current);
}

void StoreFollower::forumGone(const QString& forum) {
    // The forum shown went, and no edits of its texts were open: the window shows what exists now.
    if (!session_.speech().isEmpty()) {
        session_.closeSpeech();
        session_.forgetSavedTexts();
    }
    c_.speechList->clear();
    c_.speechList->setEmptyHint(QString()); // no forum is picked: nothing to add a speech to
    c_.editor->clear();
    c_.editor->setEnabled(false);
    c_.toolbar->setEnabled(false);
    {
        const QSignalBlocker quiet(c_.subcatBox);
        c_.subcats->show();
    }
    notice_(host_.textFor(settings::TextKey::OutsideForumGone).arg(forum));
}

void StoreFollower::refreshSpeechList() {
    if (c_.forumBox->currentIndex() < 0)
        return;
    QStringList names = store::ListSpeechNames(session_.storeRoot() + session_.forum(), false);
    // The open speech stays listed while its file is gone with unsaved edits: the next save point
    // writes it back.
    const QString open = session_.speech();
    if (!open.isEmpty() && !names.contains(open))
        names << open;
    std::sort(names.begin(), names.end(), nameLess);
    // The open speech is the one selected (it may have followed a rename); with none open, the
    // selection stays on its name while it is listed.
    const int selected = c_.speechList->itemIndex();
    const QString selectedName = !open.isEmpty() ? open
                                 : selected >= 0 ? c_.speechList->item(selected)
                                                 : QString();
    if (!c_.speechList->holds(names)) {
        const int scroll = c_.speechList->verticalScrollBar()->value();
        c_.speechList->clear();
        c_.speechList->addAll(names);
        c_.speechList->verticalScrollBar()->setValue(scroll);
    }
    const int wanted = selectedName.isEmpty() ? -1 : static_cast<int>(names.indexOf(selectedName));
    if (c_.speechList->itemIndex() != wanted)
        c_.speechList->setItemIndex(wanted);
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

bool StoreFollower::openFileChangedOutside() {
    const EditorPlace place(*c_.editor);
    const QString speech = session_.speech();
    const QString subcat = session_.subcatOpen() ? session_.shownSubcat() : QString();
    switch (session_.openFileChangedOutside(arrivals())) {
    case session::OutsideChange::Reloaded:
        c_.editorFill->finish(); // the caret goes back to its place in the whole text
        place.restore(*c_.editor);
        notice_(host_.textFor(settings::TextKey::OutsideChangeReloaded));
        return false;
    case session::OutsideChange::Edited:
        notice_(host_.textFor(settings::TextKey::OutsideChangeEditedToo));
        return false;
    case session::OutsideChange::GoneWithEdits:
        notice_(host_.textFor(settings::TextKey::OutsideChangeRemoved));
        return false;
    case session::OutsideChange::Moved:
        textMoved();
        return true;
    case session::OutsideChange::SubcatClosed:
        showSubcats();
        notice_(host_.textFor(settings::TextKey::OutsideSubcatClosed).arg(subcat));
        return true;
    case session::OutsideChange::Closed:
        textClosed(speech);
        return true;
    case session::OutsideChange::None:
        break;
    }
    return false;
}

void StoreFollower::showSubcats() {
    const QSignalBlocker quiet(c_.subcatBox);
    c_.subcats->show();
}

void StoreFollower::textClosed(const QString& name) {
    c_.editor->clear();
    c_.editor->setEnabled(false);
    c_.toolbar->setEnabled(false);
    showSubcats();
    notice_(host_.textFor(settings::TextKey::OutsideTextClosed).arg(name));
}

void StoreFollower::textMoved() {
    showSubcats();
    host_.rememberSetting(settings::SettingKey::LastForum, session_.forum());
    const QString name = session_.subcatOpen()
                             ? session_.speech() + QStringLiteral(" \u203a ") + session_.shownSubcat()
                             : session_.speech();
    notice_(host_.textFor(settings::TextKey::OutsideTextRenamed).arg(name));
}

void StoreFollower::versionKept(const QString& versionName) {
    // A save point is running: the list takes the new speech once it is over.
    pending_ |= ForumChanged;
    notice_(host_.textFor(settings::TextKey::OutsideVersionKept).arg(versionName));
}

void StoreFollower::writtenBack(const QString& path) {
    // The forum folder may have been made again: the lists take it once the save point is over.
    pending_ |= ForumsChanged | ForumChanged;
    const QString inStore =
        path.startsWith(session_.storeRoot()) ? path.mid(session_.storeRoot().size()) : path;
    notice_(host_.textFor(settings::TextKey::OutsideWrittenBack).arg(QDir::toNativeSeparators(inStore)));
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
