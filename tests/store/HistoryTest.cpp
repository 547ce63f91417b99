/*
 * Checks which saved versions of a text are kept, and how they are stored, moved and dropped on
 * disk. The pruning rule is tested first, as a function over lists of ages; the later tests drive
 * VersionHistory on a real folder and look at its listing, the file bytes and the raw folder. The
 * current time is passed in as a fixed moment, not read from the clock, so ages and expected
 * version times are exact.
 */
#include "store/History.h"
#include "store/HistoryRules.h"

#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace store::history;

namespace {

// Noon keeps versions a few hours apart on one calendar day: 10 days and 2 hours ago is 10:00 UTC
// of the same date as 10 days ago.
const QDateTime kNow(QDate(2027, 6, 15), QTime(12, 0), Qt::UTC);

// Versions given as ages in hours, newest first; returns the ages of those that stay.
std::vector<double> keptAges(const std::vector<double>& hoursAgo) {
    std::vector<QDateTime> times;
    for (double h : hoursAgo)
        times.push_back(kNow.addSecs(qint64(-h * 3600)));
    // The flags come back in the order of the times given, so index i stands for the same version
    // in both lists.
    const std::vector<bool> kept = versionsKept(times, kNow);
    std::vector<double> result;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i])
            result.push_back(hoursAgo[i]);
    }
    return result;
}

std::vector<double> hourly(double from, int count) {
    std::vector<double> ages;
    for (int i = 0; i < count; ++i)
        ages.push_back(from + i);
    return ages;
}

std::vector<double> joined(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr double kDay = 24;

TEST(HistoryRules, KeepsTheWeekThenOneADayThenOneAMonthAndAlwaysTheLastTwenty) {
    struct Case {
        const char* what;
        std::vector<double> ages;
        std::vector<double> kept;
    };
    // These fill the quota of 20 that stay whatever their age, so older versions joined behind
    // them can stay only through the day or month rule.
    const std::vector<double> recent = hourly(1, 20);
    // Three versions a day, 10 to 12 days ago (hours 0, 1, 2 of each day, local midnight aside).
    const std::vector<double> days{10 * kDay,     10 * kDay + 1, 10 * kDay + 2, 11 * kDay,
                                   11 * kDay + 1, 12 * kDay,     12 * kDay + 1};
    // Counted back from June 15, 2027, these are February 15, 14 and 13, then November 27, 2026.
    // The newest of each month stays, hence 120 and 200 days.
    const std::vector<double> months{120 * kDay, 121 * kDay, 122 * kDay, 200 * kDay};
    // In the second case the ages run from 720 to 744 hours. The newest 20 end at 739; the other
    // five fall on May 15 in UTC, a day of which newer versions already stay, so the day rule
    // saves none of them.
    const Case cases[] = {
        {"all of the last week, however many", hourly(1, 40), hourly(1, 40)},
        {"the newest 20 whatever their age", hourly(30 * kDay, 25), hourly(30 * kDay, 20)},
        {"one a day past the week", joined(recent, days), joined(recent, {10 * kDay, 11 * kDay, 12 * kDay})},
        {"one a month past 3 months", joined(recent, months), joined(recent, {120 * kDay, 200 * kDay})},
        {"nothing to keep", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keptAges(c.ages), c.kept) << c.what;
}

// Gives each test its own temporary folder, with the store and the history side by side. The store
// folder is not created here: a test that needs a text to exist in it calls writeStoreFile.
class HistoryFolder : public testing::Test {
protected:
    QTemporaryDir dir;
    QString storeRoot() const { return dir.path() + "/Canneds/"; }
    VersionHistory history() const { return VersionHistory(dir.path() + "/history", storeRoot()); }
    void writeStoreFile(const QString& relative) const {
        QDir().mkpath(QFileInfo(storeRoot() + relative).absolutePath());
        QFile f(storeRoot() + relative);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        // The marker tells a file that cannot be opened from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
};

TEST_F(HistoryFolder, KeptVersionsAreListedNewestFirstWithTheirBytesAndOrigin) {
    const VersionHistory h = history();
    const QDateTime t0 = kNow.addSecs(-300);
    // Windows-1252 bytes stay as they were.
    ASSERT_TRUE(h.keep("Aide", "Bienvenue.txt", "premi\xE8re", t0, Origin::ThisProgram, kNow).ok());
    ASSERT_TRUE(
        h.keep("Aide", "Bienvenue.txt", "deuxi\xE8me", t0.addSecs(60), Origin::AnotherProgram, kNow).ok());
    // Two versions of the same millisecond both stay.
    ASSERT_TRUE(
        h.keep("Aide", "Bienvenue.txt", "troisi\xE8me", t0.addSecs(60), Origin::ThisProgram, kNow).ok());
    const VersionList listed = h.list("Aide", "Bienvenue.txt");
    ASSERT_EQ(listed.versions.size(), 3);
    EXPECT_EQ(listed.skipped, 0);
    EXPECT_EQ(bytesOf(listed.versions[2].path), QByteArray("premi\xE8re"));
    EXPECT_EQ(listed.versions[2].when, t0);
    EXPECT_EQ(listed.versions[2].origin, Origin::ThisProgram);
    // Two versions share one time, so their order in the list is left open and the bytes are
    // sorted before comparing.
    QList<QByteArray> newer{bytesOf(listed.versions[0].path), bytesOf(listed.versions[1].path)};
    std::sort(newer.begin(), newer.end());
    EXPECT_EQ(newer, (QList<QByteArray>{"deuxi\xE8me", "troisi\xE8me"}));
    // Plain files a person can find: outside the store, named by forum and file.
    EXPECT_TRUE(listed.versions[2].path.startsWith(dir.path() + "/history/Canneds/Aide/Bienvenue.txt/"));
    EXPECT_TRUE(listed.versions[2].path.endsWith("Z this program.txt"))
        << listed.versions[2].path.toStdString();
    EXPECT_FALSE(QDir(storeRoot()).exists());
}

TEST_F(HistoryFolder, ForeignAndDamagedNamesAreSkippedAndCounted) {
    const VersionHistory h = history();
    ASSERT_TRUE(h.keep("Aide", "Bienvenue.txt", "a", kNow, Origin::ThisProgram, kNow).ok());
    // One name has no time, one a time out of range, and one a valid time but no origin. The
    // version kept above has already created the folder, without which these files could not be
    // opened for writing.
    for (const char* name :
         {"notes.txt", "2027-13-45 99-99-99.000Z this program.txt", "2027-01-01 10-00-00.000Z.txt"}) {
        QFile f(h.folderOf("Aide", "Bienvenue.txt") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const VersionList listed = h.list("Aide", "Bienvenue.txt");
    EXPECT_EQ(listed.versions.size(), 1);
    EXPECT_EQ(listed.skipped, 3);
}

TEST_F(HistoryFolder, RenamesTakeTheHistoryAlongAndNeverMixTwo) {
    const VersionHistory h = history();
    ASSERT_TRUE(h.keep("Aide", "Bienvenue.txt", "a", kNow, Origin::ThisProgram, kNow).ok());
    ASSERT_TRUE(h.keep("Aide", "Bienvenue.Courte", "b", kNow, Origin::ThisProgram, kNow).ok());
    // Bienvenue.Courte begins with the same word but is a text of its own, so this move must leave
    // it; the forum move below carries both.
    EXPECT_TRUE(h.moveText("Aide", "Bienvenue.txt", "Accueil.txt"));
    EXPECT_TRUE(h.moveForum("Aide", "Support"));
    EXPECT_EQ(h.list("Support", "Accueil.txt").versions.size(), 1);
    EXPECT_EQ(h.list("Support", "Bienvenue.Courte").versions.size(), 1);
    EXPECT_TRUE(h.list("Aide", "Bienvenue.txt").versions.isEmpty());
    // A text without history moves fine; one onto another's history does not replace it.
    EXPECT_TRUE(h.moveText("Support", "Jamais.txt", "Autre.txt"));
    ASSERT_TRUE(h.keep("Support", "Autre.txt", "c", kNow, Origin::ThisProgram, kNow).ok());
    EXPECT_FALSE(h.moveText("Support", "Accueil.txt", "Autre.txt"));
    EXPECT_EQ(bytesOf(h.list("Support", "Autre.txt").versions[0].path), QByteArray("c"));
}

TEST_F(HistoryFolder, TheCapDropsTheOldestFirstAndForgetsTextsGoneLongAgo) {
    const VersionHistory h = history();
    // A and B must exist in the store, or they would count as texts that are gone.
    writeStoreFile("Aide/A.txt");
    writeStoreFile("Aide/B.txt");
    const QByteArray kilobyte(1024, 'x');
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(
            h.keep("Aide", "A.txt", kilobyte, kNow.addSecs(-100 + 20 * i), Origin::ThisProgram, kNow).ok());
        ASSERT_TRUE(
            h.keep("Aide", "B.txt", kilobyte, kNow.addSecs(-90 + 20 * i), Origin::ThisProgram, kNow).ok());
    }
    // Gone from the store: recently (kept), and 4 months ago (forgotten).
    ASSERT_TRUE(h.keep("Aide", "Recent.txt", kilobyte, kNow.addDays(-3), Origin::ThisProgram, kNow).ok());
    ASSERT_TRUE(h.keep("Aide", "Ancien.txt", kilobyte, kNow.addDays(-120), Origin::ThisProgram, kNow).ok());
    // Ten versions of 1 KiB are on disk. Ancien.txt goes for its age, leaving 9; Recent.txt, A at
    // -100 s and B at -90 s go for the cap, leaving 6. A total equal to the cap is allowed, and
    // the call returns what remains.
    EXPECT_EQ(h.enforceCap(6 * 1024, kNow), 6 * 1024);
    EXPECT_FALSE(QFileInfo::exists(h.folderOf("Aide", "Ancien.txt")));
    // Recent.txt is the oldest of the rest and goes first, then A's and B's oldest.
    EXPECT_TRUE(h.list("Aide", "Recent.txt").versions.isEmpty());
    const VersionList a = h.list("Aide", "A.txt");
    const VersionList b = h.list("Aide", "B.txt");
    EXPECT_EQ(a.versions.size() + b.versions.size(), 6);
    EXPECT_EQ(a.versions.last().when, kNow.addSecs(-80));
    EXPECT_EQ(b.versions.last().when, kNow.addSecs(-70));
}

TEST(HistoryFullDisk, AVersionThatCannotBeWrittenLeavesNothingBehind) {
    FullDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const VersionHistory h(disk.path("history"), disk.path("Canneds/"));
    ASSERT_TRUE(h.keep("Aide", "A.txt", "small", kNow, Origin::ThisProgram, kNow).ok());
    const store::Status failed =
        h.keep("Aide", "A.txt", QByteArray(200 * 1024, 'x'), kNow.addSecs(1), Origin::ThisProgram, kNow);
    EXPECT_EQ(failed.code(), store::Status::Code::CannotCreate);
    const VersionList listed = h.list("Aide", "A.txt");
    ASSERT_EQ(listed.versions.size(), 1);
    EXPECT_EQ(listed.skipped, 0);
    // The folder is read directly, hidden entries included, so a partial or temporary file that
    // list() does not report would still be found.
    EXPECT_EQ(QDir(h.folderOf("Aide", "A.txt"))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                  .size(),
              1);
}

} // namespace
