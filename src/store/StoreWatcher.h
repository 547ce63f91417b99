#pragma once

#include "store/FileSystem.h"
#include "store/ForumFileNames.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Watches what the window shows: the store root (its forums), the open forum (its speeches and
// sub-categories) and the open file, and tells when another program changed them.
//
// Changes are reported once they have settled: after an event the watcher waits settleInterval()
// without a further change (a file's size, time and identity staying the same) before it reports, so
// that a file that another program is still writing is read whole, and a burst of changes (a sync
// engine's temporary file, written then renamed) gives one report. Nothing runs while nothing changes:
// the system tells of changes, no timer polls.
//
// Reports compare what is on disk with what the watcher last saw, so a change that leaves the listing
// or the file as it was (our own save after knownChanges(), a touch of another entry) gives none.
namespace store {

class StoreWatcher : public QObject {
    Q_OBJECT
public:
    explicit StoreWatcher(QObject* parent = nullptr);

    // What to watch; an empty forum or file watches none. Each takes the present state as known.
    void setStoreRoot(const QString& root);
    void setForum(const QString& forum);
    // The same, with the forum's files as listed by the caller a moment ago (see ListForum).
    void setForum(const QString& forum, ForumFileNames files);
    void setOpenFile(const QString& path);
    const QString& storeRoot() const { return root_; }
    const QString& forum() const { return forum_; }
    const QString& openFile() const { return openFile_; }

    // The program has just changed the store itself (a save, an add, a rename, a delete): take what is
    // on disk now as known, so that the events of that change report nothing.
    void knownChanges();
    // The open forum's files as last listed, to check a new name against without reading the folder;
    // null when `forum` of `root` is not the forum watched.
    const ForumFileNames* filesOf(const QString& root, const QString& forum) const;
    // The program has just created this file in the open forum: its events report nothing, without
    // the listing that knownChanges() takes.
    void fileCreated(const QString& fileName);

    // What came with the last report: forum folders new in the store root (with forumsChanged()), and
    // files new in the open forum, by name (with forumChanged()). A rename elsewhere shows here as the
    // new name.
    const QStringList& newForums() const { return newForums_; }
    const QStringList& newFiles() const { return newFiles_; }

    int settleInterval() const { return settle_.interval(); }
    void setSettleInterval(int milliseconds) { settle_.setInterval(milliseconds); }

signals:
    // The forum folders of the store root are not the ones listed any more.
    void forumsChanged();
    // The visible files of the open forum changed: speeches or sub-categories came, went or were renamed.
    void forumChanged();
    // The open file holds something else now, and has stopped changing.
    void openFileChanged();
    // The open file is gone (deleted, moved away, or its forum went).
    void openFileRemoved();

private:
    void somethingChanged();
    void settled();
    void checkOpenFile();
    void rearm();
    ForumFileNames forumEntries() const;
    QString forumFolder() const;

    QFileSystemWatcher watcher_;
    QTimer settle_;
    QString root_;
    QString forum_;
    QString openFile_;
    QStringList forums_;
    QStringList newForums_;
    QStringList newFiles_;
    ForumFileNames forumFiles_;
    fs::FileStamp fileKnown_;   // the open file as last reported (or written by us)
    fs::FileStamp fileAtEvent_; // the open file at the last event, to tell when it stops changing
};

} // namespace store
