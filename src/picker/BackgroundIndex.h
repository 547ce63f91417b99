#pragma once

#include "picker/SearchIndex.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

namespace picker {

// The search index of the running program: built on a worker thread so that the window never waits
// for it, then kept in step with the program's own saves on the thread that owns this object.
class BackgroundIndex : public QObject {
    Q_OBJECT
public:
    explicit BackgroundIndex(QObject* parent = nullptr);
    ~BackgroundIndex() override;

    // Once the process is about to end (the event loop has returned): an index destroyed from then on is
    // left to the system, which takes the whole process's memory back at once, instead of being freed
    // document by document. false turns it off again.
    static void leaveToTheSystemAtExit(bool ending = true);

    // Starts reading the store (again); the current index stays usable until the new one is ready.
    void start(const QString& storeRoot);
    bool isReady() const { return ready_; }
    bool isBuilding() const { return building_ != nullptr; }
    const SearchIndex& index() const { return index_; }

    // A file of the store was written by the program (or created, renamed, removed): read it again.
    void fileChanged(const QString& path);
    // Entries of a forum folder came or went (an add, a rename, a delete): list it again.
    void forumChanged(const QString& forum);

    std::vector<Result> search(const QString& query, const QString& currentForum, std::size_t limit,
                               std::size_t* total = nullptr) const {
        return index_.search(query, currentForum, limit, total);
    }

signals:
    // A new index is in place (after start(), and after a change was applied).
    void updated();

private:
    struct Build {
        std::atomic_bool stop{false};
        QPointer<QThread> thread;
    };
    void finished(const std::shared_ptr<Build>& build, SearchIndex built);
    void stopBuilding();

    SearchIndex index_;
    bool ready_ = false;
    std::shared_ptr<Build> building_;
    QStringList pendingFiles_;
    QStringList pendingForums_;
};

} // namespace picker
