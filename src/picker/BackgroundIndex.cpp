#include "picker/BackgroundIndex.h"

#include <QThread>

#include <atomic>
#include <vector>

namespace picker {

namespace {

std::atomic_bool processEnding{false};

// The indexes left to the system: still reachable, so that a leak checker does not count them.
std::vector<SearchIndex*>& leftToTheSystem() {
    static auto* kept = new std::vector<SearchIndex*>;
    return *kept;
}

} // namespace

void BackgroundIndex::leaveToTheSystemAtExit(bool ending) {
    processEnding = ending;
}

BackgroundIndex::BackgroundIndex(QObject* parent) : QObject(parent) {}

BackgroundIndex::~BackgroundIndex() {
    stopBuilding();
    if (processEnding)
        leftToTheSystem().push_back(new SearchIndex(std::move(index_)));
}

void BackgroundIndex::stopBuilding() {
    if (!building_)
        return;
    building_->stop = true;
    if (building_->thread)
        building_->thread->wait();
    building_.reset();
}

void BackgroundIndex::start(const QString& storeRoot) {
    stopBuilding();
    pendingFiles_.clear();
    pendingForums_.clear();
    auto build = std::make_shared<Build>();
    building_ = build;
    build->thread = QThread::create([this, build, storeRoot] {
        auto built = std::make_shared<SearchIndex>(SearchIndex::build(storeRoot, &build->stop));
        if (build->stop)
            return;
        QMetaObject::invokeMethod(
            this, [this, build, built] { finished(build, std::move(*built)); }, Qt::QueuedConnection);
    });
    connect(build->thread, &QThread::finished, build->thread, &QObject::deleteLater);
    build->thread->start(QThread::LowPriority);
}

void BackgroundIndex::finished(const std::shared_ptr<Build>& build, SearchIndex built) {
    // A stopped worker may have queued its result before it saw the flag.
    if (build != building_)
        return; // a newer build replaced this one
    // The worker queues this call before its thread ends; after the reset below, stopBuilding()
    // could no longer wait for it.
    if (build->thread)
        build->thread->wait();
    building_.reset();
    index_ = std::move(built);
    ready_ = true;
    // Saves made while the worker read the store may have come after it read those files.
    for (const QString& forum : std::exchange(pendingForums_, {}))
        index_.refreshForum(forum);
    for (const QString& path : std::exchange(pendingFiles_, {}))
        index_.refreshFile(path);
    emit updated();
}

void BackgroundIndex::fileChanged(const QString& path) {
    if (building_) {
        pendingFiles_.append(path);
        return;
    }
    if (!ready_)
        return;
    index_.refreshFile(path);
    emit updated();
}

void BackgroundIndex::forumChanged(const QString& forum) {
    if (building_) {
        pendingForums_.append(forum);
        return;
    }
    if (!ready_)
        return;
    if (index_.refreshForum(forum))
        emit updated();
}

} // namespace picker
