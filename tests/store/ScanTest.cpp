#include "StoreFixture.h"

#include "store/Paths.h"
#include "store/Scan.h"

#include "Platform.h"

#include <QFile>

using namespace store;

using ScanTest = StoreFixture;

TEST(Slach, TrimsAndEndsInSeparator) {
    const QString sep = QDir::separator(); // what it adds; a "/" already there is kept on its own
    const struct {
        QString in, out;
    } cases[] = {
        {"  /data/Canneds  ", "/data/Canneds" + sep},
        {"/data/Canneds/", "/data/Canneds/"},
        {"\t/data/x\n\r", "/data/x" + sep},
        {"", sep},
        {"   ", sep},
        {"relatif", "relatif" + sep},
        {"C:\\Canneds\\", testplatform::windows ? "C:\\Canneds\\" : "C:\\Canneds\\/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithTrailingSeparator(c.in), c.out) << c.in.toStdString();
}

TEST_F(ScanTest, ListsOnlyLowerCaseTxtFilesOfTheFolder) {
    PK_GTEST_SKIP_ON_WINDOWS("Windows: no named pipe in the file system, and QFile::link makes a shortcut");
    write("Aide/Accueil.txt", "a");
    write("Aide/Regles.TXT", "b");
    write("Aide/notes.doc", "c");
    write("Aide/Tarifs.2018.txt", "d");
    write("Aide/.txt", "e");
    write("Aide/Archive/Vieux.txt", "f");
    mkdir("Aide/Dossier.txt");
    ASSERT_TRUE(testplatform::makeFifo(path("Aide/tube.txt")));
    ASSERT_TRUE(QFile::link(path("Aide/Accueil.txt"), path("Aide/Lien.txt")));
    ASSERT_TRUE(QFile::link(path("Aide/absent"), path("Aide/Mort.txt")));

    EXPECT_EQ(sorted(ListSpeechNames(root + "Aide")), (QStringList{"Accueil", "Lien", "Tarifs.2018"}));
    EXPECT_EQ(sorted(ListSpeechNames("  " + root + "Aide/  ")), (QStringList{"Accueil", "Lien", "Tarifs.2018"}));
}

TEST_F(ScanTest, SubFoldersAreSearchedOnlyWhenAskedAndLinkLoopsDoNotHang) {
    PK_GTEST_SKIP_ON_WINDOWS(testplatform::noSymlinks);
    write("Aide/Accueil.txt", "a");
    write("Aide/Archive/Vieux.txt", "f");
    write("Aide/Archive/Plus/Profond.txt", "g");
    ASSERT_TRUE(QFile::link(path("Aide"), path("Aide/Archive/Boucle")));

    EXPECT_EQ(sorted(ListSpeechNames(root + "Aide", true)), (QStringList{"Accueil", "Profond", "Vieux"}));
}

TEST_F(ScanTest, MissingFolderGivesNothing) {
    EXPECT_TRUE(ListSpeechNames(root + "Absent").isEmpty());
    EXPECT_TRUE(ListForumFolders(root + "Absent").isEmpty());
}

TEST_F(ScanTest, ScanDirectoryListsEveryVisibleFolderOfTheRoot) {
    PK_GTEST_SKIP_ON_WINDOWS(testplatform::noSymlinks);
    mkdir("Forum A");
    mkdir(".hidden");
    mkdir("Forum A/Nested");
    write("lisez-moi.txt", "x");
    mkdir("../elsewhere");
    ASSERT_TRUE(QFile::link(tmp.path() + "/elsewhere", path("Lien")));

    EXPECT_EQ(sorted(ListForumFolders(root)), (QStringList{"Forum A", "Lien"}));
    EXPECT_EQ(sorted(ListForumFolders(root.chopped(1))), (QStringList{"Forum A", "Lien"}));
}
