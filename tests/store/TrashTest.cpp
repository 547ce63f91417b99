#include "FullDisk.h"
#include "Platform.h"
#include "StoreFixture.h"
#include "Watchdog.h"

#include "store/Operations.h"

#include <QRegularExpression>

#include <functional>

#include <cstdio>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace store;

// Deletes go to the desktop's trash (here the freedesktop trash of a temporary XDG_DATA_HOME), from
// where the user can restore them; where the trash cannot take them nothing is deleted until the
// caller asks for a delete for good.
namespace {

// A record as the freedesktop trash needs it: the header, the escaped original path, the date.
QByteArray recordedPath(const QString& infoFile) {
    QFile info(infoFile);
    if (!info.open(QIODevice::ReadOnly))
        return "<no record>";
    static const QRegularExpression complete(
        "^\\[Trash "
        "Info\\]\nPath=([A-Za-z0-9%/._~-]+)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n$");
    const auto match = complete.match(QString::fromLatin1(info.readAll()));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray("<incomplete record>");
}

// What a desktop does to restore: the entry goes back to the record's path (relative ones from `top`).
bool restoreEntry(const QString& trashDir, const QString& name, const QByteArray& top = "/") {
    const QByteArray path =
        QByteArray::fromPercentEncoding(recordedPath(trashDir + "/info/" + name + ".trashinfo"));
    const QByteArray original = path.startsWith('/') ? path : top + '/' + path;
    return std::rename(QFile::encodeName(trashDir + "/files/" + name).constData(), original.constData()) == 0;
}

struct TrashCase {
    const char* name;
    std::function<Status(const QString& root, DeleteMode mode)> remove;
    QStringList trashed; // what arrives in Trash/files
    QStringList left;    // what stays in the store, "F/..." or "" for the root's entries
};

class TrashTest : public StoreFixture, public ::testing::WithParamInterface<TrashCase> {
protected:
    void layOut() {
        write("F/Bienvenue.txt", "texte");
        write("F/Bienvenue.Court", "court");
        write("F/Bienvenue.Long", "long");
        write("F/Accueil.txt", "accueil");
    }
    QStringList store() const {
        QStringList all = entries("");
        for (const QString& name : entries("F"))
            all << "F/" + name;
        return all;
    }
    const QStringList whole = {"F", "F/Accueil.txt", "F/Bienvenue.Court", "F/Bienvenue.Long",
                               "F/Bienvenue.txt"};
};

TEST_P(TrashTest, DeletedEntriesArriveInTheTrashAndCanBeRestored) {
    PK_GTEST_SKIP_ON_WINDOWS("the trash is the Recycle Bin there, which a test cannot redirect");
    layOut();
    ASSERT_TRUE(GetParam().remove(root, DeleteMode::ToTrash).ok());
    EXPECT_EQ(store(), GetParam().left);
    EXPECT_EQ(trashEntries("files"), GetParam().trashed);
    for (const QString& name : GetParam().trashed)
        EXPECT_TRUE(restoreEntry(trash(), name)) << name.toStdString();
    EXPECT_EQ(store(), whole);
    EXPECT_EQ(read("F/Bienvenue.Long"), "long");
}

TEST_P(TrashTest, WithoutATrashNothingIsDeletedUntilAskedForGood) {
    PK_GTEST_SKIP_ON_WINDOWS("the trash is the Recycle Bin there, which a test cannot redirect");
    layOut();
    // No trash can be made under a file; the current folder must not receive one either.
    write("../nodata", "a file");
    qputenv("XDG_DATA_HOME", (tmp.path() + "/nodata/share").toUtf8());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tmp.path()));
    const Status refused = GetParam().remove(root, DeleteMode::ToTrash);
    QDir::setCurrent(before);
    EXPECT_EQ(refused.code(), Status::Code::TrashUnavailable);
    EXPECT_FALSE(refused.reason().isEmpty());
    EXPECT_EQ(store(), whole);
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/files"));

    ASSERT_TRUE(GetParam().remove(root, DeleteMode::ForGood).ok());
    EXPECT_EQ(store(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, TrashTest,
    ::testing::Values(
        TrashCase{"Forum", [](const QString& r, DeleteMode m) { return DeleteForum(r, "F", m); }, {"F"}, {}},
        TrashCase{"Speech",
                  [](const QString& r, DeleteMode m) { return DeleteSpeechFiles(r, "F", "Bienvenue", m); },
                  {"Bienvenue.Court", "Bienvenue.Long", "Bienvenue.txt"},
                  {"F", "F/Accueil.txt"}},
        TrashCase{"Subcategory",
                  [](const QString& r, DeleteMode m) { return DeleteSubcat(r, "F", "Bienvenue", "Long", m); },
                  {"Bienvenue.Long"},
                  {"F", "F/Accueil.txt", "F/Bienvenue.Court", "F/Bienvenue.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Names up to what the file system holds: the trash's record adds ".trashinfo" to the name, which must
// not make the delete hang or fail.
struct LongName {
    const char* label;
    bool forum;
    QString name;
};

class LongNames : public StoreFixture, public ::testing::WithParamInterface<LongName> {};

TEST_P(LongNames, GoToTheTrashWithoutHangingAndComeBack) {
    PK_GTEST_SKIP_ON_WINDOWS("the trash is the Recycle Bin there, which a test cannot redirect");
    const LongName& c = GetParam();
    const QString relative = c.forum ? c.name + "/Texte.txt" : "F/" + c.name + ".txt";
    write(relative, "à garder");
    Status deleted;
    {
        Watchdog watchdog(c.label);
        deleted = c.forum ? DeleteForum(root, c.name) : DeleteSpeechFiles(root, "F", c.name);
    }
    ASSERT_TRUE(deleted.ok()) << deleted.reason().toStdString();
    ASSERT_FALSE(exists(relative));
    const QStringList inTrash = trashEntries("files");
    ASSERT_EQ(inTrash.size(), 1);
    EXPECT_LE(QFile::encodeName(inTrash.first()).size() + 10, 255);
    EXPECT_TRUE(inTrash.first().startsWith(c.name.left(20))) << "the trashed name stays recognisable";
    ASSERT_TRUE(restoreEntry(trash(), inTrash.first()));
    EXPECT_EQ(read(relative), "à garder");
}

INSTANTIATE_TEST_SUITE_P(Operations, LongNames,
                         ::testing::Values(LongName{"Speech242", false, QString(121, QChar(0xE9))},
                                           LongName{"Speech251", false, QString(251, 'a')},
                                           LongName{"Forum250", true, QString(125, QChar(0xE9))},
                                           LongName{"Forum255", true, QString(255, 'b')}),
                         [](const auto& info) { return std::string(info.param.label); });

using TrashRecords = StoreFixture;

TEST_F(TrashRecords, ALineBreakInANameIsEscaped) {
    PK_GTEST_SKIP_ON_WINDOWS("the trash is the Recycle Bin there, which a test cannot redirect");
    // Another program can make such a name; the program itself refuses it.
    write("F/deux\nlignes.txt", "x");
    ASSERT_TRUE(DeleteSpeechFiles(root, "F", "deux\nlignes").ok());
    const QByteArray recorded = recordedPath(trash("info/deux\nlignes.txt.trashinfo"));
    EXPECT_TRUE(recorded.endsWith("/F/deux%0Alignes.txt")) << recorded.toStdString();
    EXPECT_EQ(QByteArray::fromPercentEncoding(recorded), QFile::encodeName(path("F/deux\nlignes.txt")));
}

TEST_F(TrashRecords, TheSameNameTwiceKeepsBoth) {
    PK_GTEST_SKIP_ON_WINDOWS("the trash is the Recycle Bin there, which a test cannot redirect");
    write("F/Bienvenue.txt", "premier");
    ASSERT_TRUE(DeleteSpeechFiles(root, "F", "Bienvenue").ok());
    write("F/Bienvenue.txt", "second");
    ASSERT_TRUE(DeleteSpeechFiles(root, "F", "Bienvenue").ok());
    EXPECT_EQ(trashEntries("files"), (QStringList{"Bienvenue (2).txt", "Bienvenue.txt"}));
    EXPECT_EQ(trashEntries("info"), (QStringList{"Bienvenue (2).txt.trashinfo", "Bienvenue.txt.trashinfo"}));
    ASSERT_TRUE(restoreEntry(trash(), "Bienvenue (2).txt"));
    EXPECT_EQ(read("F/Bienvenue.txt"), "second");
}

QString userId() {
#ifdef Q_OS_WIN
    return QString();
#else
    return QString::number(::getuid());
#endif
}

// A store on another volume than the home trash uses the trash at the top of its own volume.
TEST_F(TrashRecords, AnotherVolumeUsesItsTopFolderTrash) {
    FullDisk disk(1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString store = disk.path("store/");
    ASSERT_TRUE(QDir().mkpath(store + "F"));
    disk.write("store/F/Bienvenue.txt", "texte");
    ASSERT_TRUE(DeleteSpeechFiles(store, "F", "Bienvenue").ok());
    const QString topTrash = disk.path(".Trash-" + userId());
    EXPECT_EQ(recordedPath(topTrash + "/info/Bienvenue.txt.trashinfo"), "store/F/Bienvenue.txt");
    EXPECT_TRUE(trashEntries("files").isEmpty()) << "nothing crossed to the home trash";
    ASSERT_TRUE(restoreEntry(topTrash, "Bienvenue.txt", QFile::encodeName(disk.path(""))));
    EXPECT_EQ(disk.read("store/F/Bienvenue.txt"), "texte");
}

// A trash on a full volume: no inode left for the record, or no block for its text.
class FullTrash : public ::testing::TestWithParam<bool> {};

TEST_P(FullTrash, NothingIsDeletedUntilAskedAndNoRecordIsLeftHalfWritten) {
    const bool inodes = GetParam();
    FullDisk disk(1024, inodes ? 200 : 0);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(disk.path("data")));
    const QString store = disk.path("store/");
    ASSERT_TRUE(QDir().mkpath(store + "F"));
    disk.write("store/F/Accueil.txt", "accueil");
    disk.write("store/F/Bienvenue.txt", "texte");
    disk.write("store/F/Bienvenue.Court", "court");
    // The trash exists already, with one entry; then the volume fills up.
    ASSERT_TRUE(DeleteSpeechFiles(store, "F", "Accueil").ok());
    if (inodes) {
        ASSERT_GT(disk.fillInodes(), 0);
        disk.freeOneInode(); // the first record fits, the second does not: the first file comes back
    } else {
        ASSERT_GT(disk.fill(), 0);
    }

    const Status refused = DeleteSpeechFiles(store, "F", "Bienvenue");
    EXPECT_EQ(refused.code(), Status::Code::TrashUnavailable);
    EXPECT_EQ(disk.read("store/F/Bienvenue.txt"), "texte");
    EXPECT_EQ(disk.read("store/F/Bienvenue.Court"), "court");
    EXPECT_EQ(QDir(disk.path("data/Trash/info")).entryList(QDir::Files),
              QStringList{"Accueil.txt.trashinfo"});
    EXPECT_EQ(QDir(disk.path("data/Trash/files")).entryList(QDir::Files), QStringList{"Accueil.txt"});

    if (inodes) {
        ASSERT_TRUE(DeleteSpeechFiles(store, "F", "Bienvenue", DeleteMode::ForGood).ok());
        EXPECT_EQ(QDir(store + "F").entryList(QDir::Files), QStringList{});
    } else {
        disk.freeUp();
        ASSERT_TRUE(DeleteSpeechFiles(store, "F", "Bienvenue").ok());
        EXPECT_TRUE(
            recordedPath(disk.path("data/Trash/info/Bienvenue.txt.trashinfo")).endsWith("/F/Bienvenue.txt"));
    }
    qputenv("XDG_DATA_HOME", savedData);
}

INSTANTIATE_TEST_SUITE_P(Operations, FullTrash, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Inodes" : "Blocks"); });

using CreatedFiles = StoreFixture;

TEST_F(CreatedFiles, OnlyAnEmptyFileIsRemoved) {
    write("F/vide", "");
    write("F/plein", "x");
    EXPECT_TRUE(RemoveCreatedFile(path("F/vide")));
    EXPECT_FALSE(RemoveCreatedFile(path("F/plein")));
    EXPECT_FALSE(RemoveCreatedFile(path("F")));
    EXPECT_EQ(entries("F"), QStringList{"plein"});
}

} // namespace
