#include "StoreFixture.h"

#include "store/FileSystem.h"

using namespace store;

using MoveNoReplace = StoreFixture;

// A change of letter case only: on Windows the target "exists" (it is the source itself), and some
// file systems report success yet keep the old spelling, so the check reads the names back from disk.
TEST_F(MoveNoReplace, ChangesTheLetterCaseOfAFolderOrAFileForReal) {
    write("Aide/Accueil.txt", "bonjour");
    ASSERT_TRUE(fs::moveNoReplace(path("Aide"), path("AIDE")));
    EXPECT_EQ(entries(""), QStringList{"AIDE"});
    EXPECT_EQ(read("AIDE/Accueil.txt"), "bonjour");

    ASSERT_TRUE(fs::moveNoReplace(path("AIDE/Accueil.txt"), path("AIDE/accueil.txt")));
    EXPECT_EQ(entries("AIDE"), QStringList{"accueil.txt"});
    EXPECT_EQ(read("AIDE/accueil.txt"), "bonjour");
}

TEST_F(MoveNoReplace, NeverReplacesAnotherFileOrFolder) {
    write("Aide/a.txt", "a");
    write("Jeux/j.txt", "j");
    write("Aide/b.txt", "b");
    EXPECT_FALSE(fs::moveNoReplace(path("Aide"), path("Jeux")));
    EXPECT_FALSE(fs::moveNoReplace(path("Aide/a.txt"), path("Aide/b.txt")));
    EXPECT_FALSE(fs::moveNoReplace(path("Absent"), path("Neuf")));
    EXPECT_EQ(entries(""), (QStringList{"Aide", "Jeux"}));
    EXPECT_EQ(entries("Aide"), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(read("Aide/a.txt"), "a");
    EXPECT_EQ(read("Aide/b.txt"), "b");

    EXPECT_TRUE(fs::moveNoReplace(path("Aide/a.txt"), path("Jeux/a.txt")));
    EXPECT_EQ(entries("Jeux"), (QStringList{"a.txt", "j.txt"}));
}
