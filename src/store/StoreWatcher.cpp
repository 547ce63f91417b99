/*
 * Turns bursts of file system events into single reports by comparing snapshots. The setters store
 * the present state as the baseline and arm the watches; an event only stamps the open file and
 * restarts the timer. When the timer runs out, the watches are renewed, then forums, forum files
 * and the open file are compared with their baselines in that order. Each baseline is replaced
 * before its signal goes out, so a slot that calls back into the watcher finds the new state and
 * its own updates are not overwritten.
 */
#include "store/StoreWatcher.h"

#include "store/ForumFolder.h"
#include "store/Paths.h"
#include "store/Scan.h"

#include <QFile>

#include <algorithm>
#include <iterator>
#include <utility>

namespace store {

namespace {

constexpr int defaultSettleMilliseconds = 200;

// The scan gives the system's order, which may differ between two listings of the same folders;
// comparing them and std::set_difference both need sorted lists.
QStringList sortedNames(QStringList names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Adds a path only if it exists as the expected kind and is not watched yet, so rearm() can be
// called at any time.
void watchPath(QFileSystemWatcher& watcher, const QString& path, bool folder) {
    if (path.isEmpty())
        return;
    const QStringList& watched = folder ? watcher.directories() : watcher.files();
    const fs::EntryType type = fs::typeOf(path);
    const bool present = type == (folder ? fs::EntryType::Folder : fs::EntryType::File);
    if (present && !watched.contains(path))
        watcher.addPath(path);
}

void unwatchPath(QFileSystemWatcher& watcher, const QString& path) {
    if (watcher.files().contains(path) || watcher.directories().contains(path))
        watcher.removePath(path);
}

} // namespace

StoreWatcher::StoreWatcher(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(defaultSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &StoreWatcher::settled);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &StoreWatcher::somethingChanged);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &StoreWatcher::somethingChanged);
}

QString StoreWatcher::forumFolder() const {
    return forum_.isEmpty() ? QString() : forumPath(root_, forum_);
}

ForumFileNames StoreWatcher::forumEntries() const {
    return ForumFileNames::of(root_, forum_);
}

void StoreWatcher::setStoreRoot(const QString& root) {
    unwatchPath(watcher_, root_);
    root_ = root;
    forums_ = sortedNames(ListForumFolders(root_));
    rearm();
}

void StoreWatcher::setForum(const QString& forum) {
    // Must come before forum_ changes, since forumFolder() is built from it.
    unwatchPath(watcher_, forumFolder());
    forum_ = forum;
    forumFiles_ = forumEntries();
    rearm();
}

void StoreWatcher::setForum(const QString& forum, ForumFileNames files) {
    unwatchPath(watcher_, forumFolder());
    forum_ = forum;
    forumFiles_ = std::move(files);
    rearm();
}

void StoreWatcher::setOpenFile(const QString& path) {
    unwatchPath(watcher_, openFile_);
    openFile_ = path;
    // Equal stamps mean that no change is pending and none is left to report.
    fileKnown_ = fileAtEvent_ = path.isEmpty() ? fs::FileStamp{} : fs::stampOf(path);
    rearm();
}

// Leaves a running timer alone: when it fires, settled() finds the baselines equal to the disk and
// emits nothing.
void StoreWatcher::knownChanges() {
    forums_ = sortedNames(ListForumFolders(root_));
    forumFiles_ = forumEntries();
    if (!openFile_.isEmpty())
        fileKnown_ = fileAtEvent_ = fs::stampOf(openFile_);
    rearm();
}

// The pointer leads to the live member, so what it shows changes with the next listing, setForum()
// or fileCreated().
const ForumFileNames* StoreWatcher::filesOf(const QString& root, const QString& forum) const {
    return !forum_.isEmpty() && root == root_ && forum == forum_ ? &forumFiles_ : nullptr;
}

void StoreWatcher::fileCreated(const QString& fileName) {
    const QByteArray name = QFile::encodeName(fileName);
    forumFiles_.add(name.constData(), std::size_t(name.size()));
}

// The system drops a watch when its path goes (a file replaced by a rename, a forum deleted): watch
// again whatever is back.
void StoreWatcher::rearm() {
    watchPath(watcher_, root_, true);
    watchPath(watcher_, forumFolder(), true);
    watchPath(watcher_, openFile_, false);
}

void StoreWatcher::somethingChanged() {
    if (!openFile_.isEmpty())
        fileAtEvent_ = fs::stampOf(openFile_);
    // Starting a running timer begins its interval anew: with 200 ms, events at 0 and 150 give one
    // timeout at about 350.
    settle_.start();
}

void StoreWatcher::settled() {
    // Watches come back before the listings, so that a change made after a listing still raises an
    // event.
    rearm();
    const QStringList forums = sortedNames(ListForumFolders(root_));
    if (forums != forums_) {
        newForums_.clear();
        // With A and C known and A, B and D now there, this gives B and D. The list stays empty
        // when forums only went.
        std::set_difference(forums.begin(), forums.end(), forums_.begin(), forums_.end(),
                            std::back_inserter(newForums_));
        forums_ = forums;
        emit forumsChanged();
    }
    ForumFileNames files = forumEntries();
    if (!(files == forumFiles_)) {
        // Needs the old baseline, so it runs before the move below.
        newFiles_ = files.namesNotIn(forumFiles_);
        forumFiles_ = std::move(files);
        emit forumChanged();
    }
    checkOpenFile();
}

void StoreWatcher::checkOpenFile() {
    if (openFile_.isEmpty())
        return;
    const fs::FileStamp now = fs::stampOf(openFile_);
    // If the event saw stamp S1 and the timeout sees S2, S2 is kept and another interval starts;
    // only a timeout that sees S2 again goes on to the comparison.
    if (now != fileAtEvent_) {
        // Still being written: wait until it has been quiet for a whole interval.
        fileAtEvent_ = now;
        settle_.start();
        return;
    }
    if (now == fileKnown_)
        return;
    // A file deleted and back before things settle counts as changed, not removed; so does one
    // that returns after its removal was reported.
    const bool gone = fileKnown_.exists && !now.exists;
    fileKnown_ = now;
    if (gone)
        emit openFileRemoved();
    else if (now.exists)
        emit openFileChanged();
}

} // namespace store
