#include "StoreFixture.h"

#include "store/ForumFolder.h"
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

// The quick folding of names that decides which speech owns a file, against Qt's, which it must equal.
TEST(FoldedCase, IsWhatQtFoldsToEveryTime) {
    QStringList names = {"Bienvenue", "RÈGLES du Forum", "Straße",   "µ-Mesure",
                         "ÀÉÎÕÜ Ÿ",   "Ωmega ΣΑΣ",       "İstanbul", "ǅ",
                         "ﬁn",        QString(),         "",         "😀 Smile"};
    for (char16_t c = 1; c < 0x200; ++c)
        names.append(QString(QChar(c)));
    for (const QString& name : names)
        EXPECT_EQ(store::detail::foldedCase(name), name.toCaseFolded()) << name.toStdString();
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
    EXPECT_EQ(sorted(ListSpeechNames("  " + root + "Aide/  ")),
              (QStringList{"Accueil", "Lien", "Tarifs.2018"}));
}

// Names are decoded from the file system's bytes exactly as QString::fromUtf8 decodes them: each form
// of UTF-8, and the byte sequences that are not UTF-8 (which Linux allows in names).
TEST_F(ScanTest, NamesReadAsUtf8WhateverTheirBytes) {
    PK_GTEST_SKIP_ON_WINDOWS("Windows: names are UTF-16, not bytes");
    const QByteArray names[] = {
        "Accueil",
        "R\xC3\xA9ponse \xC3\xA9t\xC3\xA9",  // two-byte letters
        "\xE2\x82\xAC et \xEF\xBF\xBD",      // three-byte: euro sign, replacement character
        "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", // four-byte: a surrogate pair each
        "\xEF\xBB\xBFMarque",                // a byte-order mark at the start, which Qt drops
        "Fin\xEF\xBB\xBF",                   // and in the middle, which it keeps
        "\xC0\x80 trop long",                // overlong forms
        "\xE0\x80\xAF trop long",
        "\xF0\x80\x80\xAF trop long",
        "\xED\xA0\x80 demi",     // an encoded surrogate
        "\xF4\x90\x80\x80 hors", // beyond U+10FFFF
        "\xF5\x80\x80\x80 hors",
        "coup\xC3", // cut short
        "coup\xE2\x82",
        "coup\xF0\x9F\x98",
        "\xA9 seul",         // a lone continuation byte
        "Windows \xE9t\xE9", // Windows-1252
    };
    ASSERT_TRUE(QDir().mkpath(root + "Aide"));
    QStringList expected;
    for (const QByteArray& name : names) {
        const QByteArray file = QFile::encodeName(root + "Aide/") + name + ".txt";
        ASSERT_TRUE(testplatform::makeFileNamed(file)) << name.toHex().constData();
        expected << QString::fromUtf8(name);
    }
    EXPECT_EQ(sorted(ListSpeechNames(root + "Aide")), sorted(expected));
}

TEST_F(ScanTest, SubFoldersAreSearchedOnlyWhenAskedAndLinkLoopsDoNotHang) {
    PK_GTEST_SKIP_ON_WINDOWS(testplatform::noSymlinks);
    write("Aide/Accueil.txt", "a");
    write("Aide/Archive/Vieux.txt", "f");
    write("Aide/Archive/Plus/Profond.txt", "g");
    ASSERT_TRUE(QFile::link(path("Aide"), path("Aide/Archive/Boucle")));

    EXPECT_EQ(sorted(ListSpeechNames(root + "Aide", true)), (QStringList{"Accueil", "Profond", "Vieux"}));
}

// The one listing of a forum that opening it takes gives what the three listings it replaces gave: the
// speeches, the files the store watcher compares with, and whether save leftovers may be there.
TEST_F(ScanTest, OneForumListingAgreesWithTheSeparateListings) {
    write("Aide/Accueil.txt", "a");
    write("Aide/Accueil.Court", "b");
    write("Aide/.cache.txt", "c");
    write("Aide/notes.doc", "d");
    write("Aide/Archive/Vieux.txt", "e");
    mkdir("Aide/Dossier.txt");
    write("Propre/Bienvenue.txt", "f");
    // A save of Bienvenue.txt killed before its rename, and a name of the same form that is no leftover.
    write("Restes/Bienvenue.txt", "g");
    write("Restes/Bienvenue.txt.AbCdEf", "h");
    write("Restes/Formel.AbCdEf", "i");
    write("Vide/.keep", "");
    if (!testplatform::windows) {
        write("Fin /Texte.txt", "j");
        ASSERT_TRUE(
            testplatform::makeFileNamed(QFile::encodeName(root + "Aide/") + "R\xC3\xA9ponse\xE9.txt"));
        ASSERT_TRUE(
            testplatform::makeFileNamed(QFile::encodeName(root + "Aide/") + "\xEF\xBB\xBFMarque.txt"));
    }
    for (const QString forum : {"Aide", "Propre", "Restes", "Vide", "Fin ", "Absent", ""}) {
        const ForumListing listing = ListForum(root, forum);
        EXPECT_EQ(listing.speeches.toStringList(), ListSpeechNames(root + forum)) << forum.toStdString();
        EXPECT_TRUE(listing.files == ForumFileNames::of(root, forum)) << forum.toStdString();
        EXPECT_EQ(listing.mayHoldLeftovers, detail::ForumFolder::mayHoldLeftovers(root, forum))
            << forum.toStdString();
    }
    EXPECT_TRUE(ListForum(root, "Restes").mayHoldLeftovers);
    EXPECT_EQ(ListForum(root, "Propre").speeches.toStringList(), QStringList{"Bienvenue"});
    EXPECT_TRUE(ListForum(root, "Aide").speeches.toStringList().contains("Accueil"));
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
