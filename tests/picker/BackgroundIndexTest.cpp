#include "PickerStore.h"

#include "picker/BackgroundIndex.h"

#include "store/TextFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <thread>

namespace {

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "picker_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// Runs the event loop until the index says it changed, or five seconds pass.
bool waitForUpdate(picker::BackgroundIndex& index) {
    QEventLoop loop;
    QObject::connect(&index, &picker::BackgroundIndex::updated, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

class BackgroundIndexTest : public PickerStore {
protected:
    void SetUp() override {
        app();
        PickerStore::SetUp();
    }
};

TEST_F(BackgroundIndexTest, BuildsOffTheCallingThread) {
    picker::BackgroundIndex index;
    const auto caller = std::this_thread::get_id();
    index.start(root);
    EXPECT_FALSE(index.isReady()); // start() returned before reading the store
    EXPECT_TRUE(index.search("regles", "Aide", 5).empty());
    ASSERT_TRUE(waitForUpdate(index));
    EXPECT_EQ(std::this_thread::get_id(), caller);
    EXPECT_TRUE(index.isReady());
    EXPECT_FALSE(index.isBuilding());
    EXPECT_EQ(index.search("regles", "Aide", 5).front().displayName, "Règles du forum");
}

TEST_F(BackgroundIndexTest, SaveDuringTheBuildIsNotLost) {
    picker::BackgroundIndex index;
    index.start(root);
    // Whether the worker read the file before or after this write, the index ends with the new text.
    store::writeTextFile(path("Jeux/Tournoi.txt"), "Finale samedi soir.", store::TextEncoding::Utf8);
    index.fileChanged(path("Jeux/Tournoi.txt"));
    ASSERT_TRUE(waitForUpdate(index));
    EXPECT_EQ(index.search("finale", "Aide", 5).size(), 1u);
    EXPECT_TRUE(index.search("inscriptions", "Aide", 5).empty());
}

TEST_F(BackgroundIndexTest, ChangesAfterTheBuildApplyAtOnce) {
    picker::BackgroundIndex index;
    index.start(root);
    ASSERT_TRUE(waitForUpdate(index));
    store::writeTextFile(path("Aide/Neuf.txt"), "Texte tout frais.", store::TextEncoding::Utf8);
    index.forumChanged("Aide");
    EXPECT_EQ(index.search("frais", "Aide", 5).size(), 1u);
}

TEST_F(BackgroundIndexTest, DestroyedWhileBuildingStopsTheWorker) {
    for (int i = 0; i < 20; ++i) {
        auto index = std::make_unique<picker::BackgroundIndex>();
        index->start(root);
        index->start(root); // the first build is stopped and its result dropped
        index.reset();
    }
    QCoreApplication::processEvents(); // no late result reaches a destroyed index
    SUCCEED();
}

} // namespace
