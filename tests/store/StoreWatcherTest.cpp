#include "StoreFixture.h"

#include "store/StoreWatcher.h"
#include "store/TextFile.h"

#include "Platform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>

using store::StoreWatcher;

namespace {

constexpr int settleMs = 150;
// Long enough for any report to have come: the system's event, then a quiet interval, then the check.
constexpr int reportMs = 3000;

// A store with the forum "Aide" open and Bienvenue.txt shown, and a spy on each report.
class StoreWatcherTest : public StoreFixture {
protected:
    StoreWatcher watcher;
    QSignalSpy forums{&watcher, &StoreWatcher::forumsChanged};
    QSignalSpy forum{&watcher, &StoreWatcher::forumChanged};
    QSignalSpy changed{&watcher, &StoreWatcher::openFileChanged};
    QSignalSpy removed{&watcher, &StoreWatcher::openFileRemoved};

    void SetUp() override {
        StoreFixture::SetUp();
        write("Aide/Bienvenue.txt", "Bonjour");
        write("Jeux/Regles.txt", "r");
        watcher.setSettleInterval(settleMs);
        watcher.setStoreRoot(root);
        watcher.setForum("Aide");
        watcher.setOpenFile(path("Aide/Bienvenue.txt"));
    }

    // Runs a shell command in another process, in the store root, and waits for it to end.
    void outside(const QString& command) {
        QProcess sh;
        sh.setWorkingDirectory(root);
        sh.start("/bin/sh", {"-c", command});
        ASSERT_TRUE(sh.waitForFinished(10000)) << command.toStdString();
        ASSERT_EQ(sh.exitCode(), 0) << command.toStdString() << sh.readAllStandardError().toStdString();
    }

    // Lets the event loop run until every report that is coming has come.
    void quiet() {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 4 * settleMs + 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QList<int> counts() const {
        return {int(forums.size()), int(forum.size()), int(changed.size()), int(removed.size())};
    }
};

} // namespace

// Each kind of outside change gives its report, and only that one.
TEST_F(StoreWatcherTest, OutsideChangesGiveTheirReport) {
    PK_GTEST_SKIP_ON_WINDOWS("the other process is a POSIX shell");
    const struct {
        const char* command;
        QList<int> reports; // forumsChanged, forumChanged, openFileChanged, openFileRemoved
    } cases[] = {
        {"mkdir Nouveau", {1, 0, 0, 0}},
        {"mv Jeux Loisirs", {1, 0, 0, 0}},
        {"printf x > Aide/Ajout.txt", {0, 1, 0, 0}},
        {"printf x > Aide/Bienvenue.Court", {0, 1, 0, 0}},
        {"mv Aide/Ajout.txt Aide/Autre.txt", {0, 1, 0, 0}},
        {"printf 'Salut' > Aide/Bienvenue.txt", {0, 0, 1, 0}},
        {"printf 'Hola' > Aide/.tmp && mv Aide/.tmp Aide/Bienvenue.txt", {0, 0, 1, 0}},
        {"touch -d '2001-01-01' Aide/Autre.txt", {0, 0, 0, 0}},
        {"mkdir .stfolder Aide/.stversions && printf x > Aide/.syncthing.Autre.txt.tmp", {0, 0, 0, 0}},
        {"rm Aide/Bienvenue.txt", {0, 1, 0, 1}},
        {"printf 'Retour' > Aide/Bienvenue.txt", {0, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        forums.clear();
        forum.clear();
        changed.clear();
        removed.clear();
        outside(c.command);
        quiet();
        EXPECT_EQ(counts(), c.reports) << c.command;
    }
}

TEST_F(StoreWatcherTest, ForumGoneAndBackIsWatchedAgain) {
    PK_GTEST_SKIP_ON_WINDOWS("the other process is a POSIX shell");
    outside("mv Aide Ailleurs");
    ASSERT_TRUE(removed.wait(reportMs));
    outside("mv Ailleurs Aide");
    ASSERT_TRUE(changed.wait(reportMs));
    quiet();
    forum.clear();
    outside("printf x > Aide/Plus.txt");
    EXPECT_TRUE(forum.wait(reportMs));
}

// The program's own save, followed by knownChanges(), is not reported.
TEST_F(StoreWatcherTest, OwnWritesAreNotOutsideChanges) {
    store::writeTextFile(path("Aide/Bienvenue.txt"), "Modifié ici", store::TextEncoding::Utf8);
    watcher.knownChanges();
    quiet();
    EXPECT_EQ(counts(), (QList<int>{0, 0, 0, 0}));

    // Without knownChanges the same write is a change like any other.
    store::writeTextFile(path("Aide/Bienvenue.txt"), "Encore", store::TextEncoding::Utf8);
    quiet();
    EXPECT_EQ(counts(), (QList<int>{0, 0, 1, 0}));
}

// A speech that the program creates itself is told to the watcher without a listing: its creation
// reports nothing, while another program's new speech still does, and the listing then names both.
TEST_F(StoreWatcherTest, OwnNewSpeechIsNotAnOutsideChange) {
    ASSERT_NE(watcher.filesOf(root, "Aide"), nullptr);
    EXPECT_EQ(watcher.filesOf(root, "Autre"), nullptr);
    ASSERT_TRUE(store::fs::createNewEmptyFile(path("Aide/Nouveau.txt")));
    watcher.fileCreated("Nouveau.txt");
    quiet();
    EXPECT_EQ(counts(), (QList<int>{0, 0, 0, 0}));

    ASSERT_TRUE(store::fs::createNewEmptyFile(path("Aide/Autre.txt")));
    quiet();
    EXPECT_EQ(counts(), (QList<int>{0, 1, 0, 0}));
    EXPECT_TRUE(*watcher.filesOf(root, "Aide") == store::ForumFileNames::of(root, "Aide"));
}

// Another process writes the open file in pieces, pausing less than the settle interval between them:
// one report, after the last piece, and the file then holds the whole text.
TEST_F(StoreWatcherTest, AFileStillBeingWrittenIsReportedOnceSettled) {
    PK_GTEST_SKIP_ON_WINDOWS("the other process is a POSIX shell");
    // The writer pauses 80 ms between its writes; a loaded machine may stretch a pause well beyond that,
    // so the settle time here leaves a wide margin.
    watcher.setSettleInterval(800);
    QProcess writer;
    writer.setWorkingDirectory(root);
    writer.start("/bin/sh", {"-c", ": > Aide/Bienvenue.txt; for i in 1 2 3 4 5 6; do printf \"ligne $i \" >> "
                                   "Aide/Bienvenue.txt; sleep 0.08; done; printf fin >> Aide/Bienvenue.txt"});
    ASSERT_TRUE(writer.waitForStarted());
    QByteArray seen;
    QObject::connect(&watcher, &StoreWatcher::openFileChanged, [&] { seen = read("Aide/Bienvenue.txt"); });
    ASSERT_TRUE(changed.wait(reportMs));
    EXPECT_EQ(seen, "ligne 1 ligne 2 ligne 3 ligne 4 ligne 5 ligne 6 fin");
    writer.waitForFinished();
    quiet();
    EXPECT_EQ(changed.size(), 1);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
