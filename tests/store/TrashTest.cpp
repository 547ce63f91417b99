#include "Platform.h"
#include "StoreFixture.h"

#include "store/Operations.h"

#include <functional>

using namespace store;

// Deletes go to the desktop's trash (here the freedesktop trash of a temporary XDG_DATA_HOME), from
// where the user can restore them; where there is no trash they delete for good.
namespace {

struct TrashCase {
    const char* name;
    std::function<Status(const QString& root)> remove;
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
};

TEST_P(TrashTest, DeletedEntriesArriveInTheTrash) {
    PK_GTEST_SKIP_ON_WINDOWS("the trash is the Recycle Bin there, which a test cannot redirect");
    layOut();
    ASSERT_TRUE(GetParam().remove(root).ok());
    EXPECT_EQ(store(), GetParam().left);
    EXPECT_EQ(trashEntries("files"), GetParam().trashed);
    for (const QString& name : GetParam().trashed) {
        QFile info(trash("info/" + name + ".trashinfo"));
        ASSERT_TRUE(info.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(info.readAll().contains("Path=" + QFile::encodeName(root + "F").replace(' ', "%20")));
    }
}

TEST_P(TrashTest, WithoutATrashTheyAreDeletedForGood) {
    PK_GTEST_SKIP_ON_WINDOWS("the trash is the Recycle Bin there, which a test cannot redirect");
    layOut();
    // No trash can be made under a file; the current folder must not receive one either.
    write("../nodata", "a file");
    qputenv("XDG_DATA_HOME", (tmp.path() + "/nodata/share").toUtf8());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tmp.path()));
    const bool ok = GetParam().remove(root).ok();
    QDir::setCurrent(before);
    ASSERT_TRUE(ok);
    EXPECT_EQ(store(), GetParam().left);
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/files"));
}

INSTANTIATE_TEST_SUITE_P(
    Operations, TrashTest,
    ::testing::Values(TrashCase{"Forum", [](const QString& r) { return DeleteForum(r, "F"); }, {"F"}, {}},
                      TrashCase{"Speech",
                                [](const QString& r) { return DeleteSpeechFiles(r, "F", "Bienvenue"); },
                                {"Bienvenue.Court", "Bienvenue.Long", "Bienvenue.txt"},
                                {"F", "F/Accueil.txt"}},
                      TrashCase{"Subcategory",
                                [](const QString& r) { return DeleteSubcat(r, "F", "Bienvenue", "Long"); },
                                {"Bienvenue.Long"},
                                {"F", "F/Accueil.txt", "F/Bienvenue.Court", "F/Bienvenue.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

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
