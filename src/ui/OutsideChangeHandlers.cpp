// Other programs (sync engines, editors) writing in the store while the window shows it: the lists
// follow the disk and the open text is reloaded, kept beside, or written back, each with a notice.
#include "ui/MainWindow.h"

#include "ui/SubcatBar.h"

#include "ui/MarkupToolbar.h"

#include "store/Names.h"
#include "store/Scan.h"
#include "store/StoreWatcher.h"
#include "store/Subcats.h"
#include "ui/DropDownCombo.h"
#include "ui/EditorFill.h"
#include "ui/MessageTexts.h"
#include "ui/SpeechList.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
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

void MainWindow::connectStoreWatcher() {
    watcher_ = new store::StoreWatcher(this);
    connect(watcher_, &store::StoreWatcher::forumsChanged, this, [this] { outsideChange(ForumsChanged); });
    connect(watcher_, &store::StoreWatcher::forumChanged, this, [this] { outsideChange(ForumChanged); });
    connect(watcher_, &store::StoreWatcher::openFileChanged, this, [this] { outsideChange(FileChanged); });
    connect(watcher_, &store::StoreWatcher::openFileRemoved, this, [this] { outsideChange(FileRemoved); });
}

void MainWindow::releaseForumWatch() {
    // On Windows a watched folder is only marked for deletion until the watch lets it go, and the
    // open file's watch holds its folder too: let both go before the folder is deleted or renamed.
    // followStore() takes up what is shown once the handler is over.
    if (watcher_) {
        watcher_->setOpenFile(QString());
        watcher_->setForum(QString());
    }
}

void MainWindow::showForumListing(store::ForumListing listing) {
    speechList->setAll(std::move(listing.speeches));
    if (!watcher_ || forumBox->currentIndex() < 0)
        return;
    // The watcher compares later listings with this one rather than list a big folder once more.
    if (watcher_->storeRoot() != session_.storeRoot())
        watcher_->setStoreRoot(session_.storeRoot());
    watcher_->setForum(session_.forum(), std::move(listing.files));
}

void MainWindow::followStore() {
    if (!created_ || !watcher_)
        return;
    const QString root = session_.storeRoot();
    const QString forum = forumBox->currentIndex() >= 0 ? session_.forum() : QString();
    const QString file = session_.openTextPath();
    if (watcher_->storeRoot() != root)
        watcher_->setStoreRoot(root);
    if (watcher_->forum() != forum)
        watcher_->setForum(forum);
    if (watcher_->openFile() != file)
        watcher_->setOpenFile(file);
    // What came in while a handler ran is applied once the handler is over.
    if (handlerDepth_ == 0 && pendingOutside_ != 0)
        QTimer::singleShot(0, this, &MainWindow::applyOutsideChanges);
}

void MainWindow::outsideChange(unsigned what) {
    pendingOutside_ |= what;
    if (handlerDepth_ == 0)
        applyOutsideChanges();
}

void MainWindow::applyOutsideChanges() {
    if (handlerDepth_ != 0 || pendingOutside_ == 0)
        return;
    const unsigned what = std::exchange(pendingOutside_, 0);
    runHandler([&] {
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

void MainWindow::refreshForumBox() {
    QStringList names = store::ListForumFolders(session_.storeRoot());
    const QString current = forumBox->currentIndex() >= 0 ? forumBox->currentText() : QString();
    // The forum of the open text stays listed while it is gone: the next save point makes it again.
    const bool textOpen = !session_.speech().isEmpty();
    if (textOpen && !current.isEmpty() && !names.contains(current))
        names << current;
    if (sorted(names) == sorted(itemsOf(*forumBox)))
        return;
    {
        const QSignalBlocker quiet(forumBox);
        forumBox->clear();
        forumBox->addAllSorted(names);
        forumBox->setCurrentIndex(
            current.isEmpty() ? -1 : forumBox->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    if (!current.isEmpty() && forumBox->currentIndex() < 0) {
        // The forum shown went, and no text of it was open: nothing is shown any more.
        speechList->clear();
        editor->clear();
        editor->setEnabled(false);
        toolbar->setEnabled(false);
    }
}

void MainWindow::refreshSpeechList() {
    if (forumBox->currentIndex() < 0)
        return;
    QStringList names = store::ListSpeechNames(session_.storeRoot() + session_.forum(), false);
    // The open speech stays listed while its file is gone: the next save point writes it back.
    const QString open = session_.speech();
    if (!open.isEmpty() && !names.contains(open))
        names << open;
    std::sort(names.begin(), names.end(), nameLess);
    if (speechList->holds(names))
        return;
    const int selected = speechList->itemIndex();
    const QString selectedName = selected >= 0 ? speechList->item(selected) : QString();
    const int scroll = speechList->verticalScrollBar()->value();
    speechList->clear();
    speechList->addAll(names);
    if (!selectedName.isEmpty())
        speechList->setItemIndex(static_cast<int>(names.indexOf(selectedName)));
    speechList->verticalScrollBar()->setValue(scroll);
}

void MainWindow::refreshSubcatBox() {
    const QString speech = session_.speech();
    if (speech.isEmpty() || forumBox->currentIndex() < 0)
        return;
    if (session_.subcatOpen()) {
        if (session_.subcatsChangedOutside()) {
            const QSignalBlocker quiet(subcatBox);
            subcats->show();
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
        const QSignalBlocker quiet(subcatBox);
        subcats->show();
    }
    showOutcome(outcome);
}

void MainWindow::openFileChangedOutside() {
    const EditorPlace place(*editor);
    switch (session_.openFileChangedOutside()) {
    case session::OutsideChange::Reloaded:
        editorFill_->finish(); // the caret goes back to its place in the whole text
        place.restore(*editor);
        showNotice(textFor(TextKey::OutsideChangeReloaded));
        break;
    case session::OutsideChange::Edited:
        showNotice(textFor(TextKey::OutsideChangeEditedToo));
        break;
    case session::OutsideChange::Removed:
        showNotice(textFor(TextKey::OutsideChangeRemoved));
        break;
    case session::OutsideChange::None:
        break;
    }
}

void MainWindow::openFileRemovedOutside() {
    const QString path = session_.openTextPath();
    if (!path.isEmpty() && !QFileInfo::exists(path))
        showNotice(textFor(TextKey::OutsideChangeRemoved));
}

void MainWindow::outsideVersionKept(const QString& versionName) {
    // A save point is running: the list takes the new speech once it is over.
    pendingOutside_ |= ForumChanged;
    showNotice(textFor(TextKey::OutsideVersionKept).arg(versionName));
}

void MainWindow::readOnlyText(bool readOnly, const QString& path) {
    // A text reached through a link out of the store can be read and copied, never edited: no save
    // point would write it, and edits would be lost.
    editor->setReadOnly(readOnly);
    if (readOnly)
        showNotice(withArguments(textFor(TextKey::ReadOnlyLinkedText),
                                 {QDir::toNativeSeparators(QFileInfo(path).canonicalFilePath())}));
}

void MainWindow::applyVersionPattern() {
    // The catalogue's pattern names files: one that would not give a plain file name is not used.
    const QString pattern = textFor(TextKey::OutsideVersionName);
    const QString sample = pattern.contains(QLatin1String("%1")) && pattern.contains(QLatin1String("%2"))
                               ? pattern.arg(QStringLiteral("a"), QStringLiteral("2000-01-01 00-00-00"))
                               : QString();
    if (!sample.isEmpty() && !store::HasForbiddenChars(sample))
        session_.setVersionPattern(pattern);
    else
        session_.setVersionPattern(session::Session::defaultVersionPattern());
}
