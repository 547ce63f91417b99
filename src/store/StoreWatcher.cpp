#include "store/StoreWatcher.h"

#include "store/ForumFolder.h"
#include "store/Paths.h"
#include "store/Scan.h"

#include <QFile>

#include <algorithm>
#include <utility>

namespace store {

namespace {

constexpr int defaultSettleMilliseconds = 200;

QStringList sortedNames(QStringList names) {
    std::sort(names.begin(), names.end());
    return names;
}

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

void ForumFileNames::add(const char* name, std::size_t length) {
    spans_.emplace_back(bytes_.size(), length);
    bytes_.append(name, length);
}

ForumFileNames ForumFileNames::of(const QString& storeRoot, const QString& forum) {
    ForumFileNames names;
    if (forum.isEmpty() || !detail::isSafeExistingName(forum))
        return names;
    bool mayHoldLeftovers = false;
    fs::DirLister lister(forumPath(storeRoot, forum) + pathSeparator());
    while (lister.next()) {
        mayHoldLeftovers = mayHoldLeftovers || detail::hasTemporaryForm(lister.name(), lister.nameLength());
        if (!lister.isHidden() && lister.type() == fs::EntryType::File)
            names.add(lister.name(), lister.nameLength());
    }
    if (mayHoldLeftovers) {
        // Telling our save leftovers apart takes the folder's full reading.
        names = ForumFileNames();
        const auto folder = detail::ForumFolder::read(storeRoot, forum);
        for (const QString& speech : folder.speeches) {
            const QByteArray name = QFile::encodeName(speech + QLatin1String(".txt"));
            names.add(name.constData(), std::size_t(name.size()));
        }
        for (const QString& file : folder.otherFiles) {
            const QByteArray name = QFile::encodeName(file);
            names.add(name.constData(), std::size_t(name.size()));
        }
    }
    return names;
}

std::vector<std::string_view> ForumFileNames::sorted() const {
    std::vector<std::string_view> names;
    names.reserve(spans_.size());
    for (std::size_t k = 0; k < spans_.size(); ++k)
        names.push_back(at(k));
    std::sort(names.begin(), names.end());
    return names;
}

bool ForumFileNames::operator==(const ForumFileNames& other) const {
    if (spans_.size() != other.spans_.size())
        return false;
    // A folder that did not change is listed in the same order again: the sort is needed only when
    // the orders differ.
    bool sameOrder = true;
    for (std::size_t k = 0; k < spans_.size() && sameOrder; ++k)
        sameOrder = at(k) == other.at(k);
    return sameOrder || sorted() == other.sorted();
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
    unwatchPath(watcher_, forumFolder());
    forum_ = forum;
    forumFiles_ = forumEntries();
    rearm();
}

void StoreWatcher::setOpenFile(const QString& path) {
    unwatchPath(watcher_, openFile_);
    openFile_ = path;
    fileKnown_ = fileAtEvent_ = path.isEmpty() ? fs::FileStamp{} : fs::stampOf(path);
    rearm();
}

void StoreWatcher::knownChanges() {
    forums_ = sortedNames(ListForumFolders(root_));
    forumFiles_ = forumEntries();
    if (!openFile_.isEmpty())
        fileKnown_ = fileAtEvent_ = fs::stampOf(openFile_);
    rearm();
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
    settle_.start();
}

void StoreWatcher::settled() {
    rearm();
    const QStringList forums = sortedNames(ListForumFolders(root_));
    if (forums != forums_) {
        forums_ = forums;
        emit forumsChanged();
    }
    ForumFileNames files = forumEntries();
    if (!(files == forumFiles_)) {
        forumFiles_ = std::move(files);
        emit forumChanged();
    }
    checkOpenFile();
}

void StoreWatcher::checkOpenFile() {
    if (openFile_.isEmpty())
        return;
    const fs::FileStamp now = fs::stampOf(openFile_);
    if (now != fileAtEvent_) {
        // Still being written: wait until it has been quiet for a whole interval.
        fileAtEvent_ = now;
        settle_.start();
        return;
    }
    if (now == fileKnown_)
        return;
    const bool gone = fileKnown_.exists && !now.exists;
    fileKnown_ = now;
    if (gone)
        emit openFileRemoved();
    else if (now.exists)
        emit openFileChanged();
}

} // namespace store
