#include "PickerStore.h"

#include "picker/BackgroundIndex.h"

#include "store/TextFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

// mallinfo2 counts glibc's heap only: under a sanitizer, whose allocator replaces it, it reads 0.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace {

std::size_t heapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

// At the process's end the index is not walked to be freed: its memory stays taken until the system
// takes it back. Before that, a destroyed index gives its memory back.
TEST_F(BackgroundIndexTest, IndexIsLeftToTheSystemOnlyAtTheProcessEnd) {
    for (int i = 0; i < 400; ++i)
        utf8(QString("Aide/Texte %1.txt").arg(i),
             QString("Une réponse toute faite, numéro %1. ").arg(i).repeated(60), i);
    // The first round warms up what a first build sets up once (the worker's thread, the event loop).
    bool warm = false;
    for (const bool ending : {false, false, true}) {
        const std::size_t before = heapInUse();
        auto index = std::make_unique<picker::BackgroundIndex>();
        index->start(root);
        ASSERT_TRUE(waitForUpdate(*index));
        const std::size_t built = heapInUse();
        ASSERT_GT(built, before + 400 * 2000);
        picker::BackgroundIndex::leaveToTheSystemAtExit(ending);
        index.reset();
        picker::BackgroundIndex::leaveToTheSystemAtExit(false);
        if (!std::exchange(warm, true))
            continue;
        if (ending)
            EXPECT_GT(heapInUse(), built - (built - before) / 10);
        else
            EXPECT_LT(heapInUse(), before + (built - before) / 10);
    }
}

} // namespace
#endif
