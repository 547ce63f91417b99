/*
 * Checks how the files beside a speech's text are attributed to it as sub-categories, and how
 * these are listed, added, renamed and deleted. A sub-category is a file named speech, dot,
 * sub-category, and since both parts may contain dots, the other speeches of the folder decide
 * where the name splits. The tests lay out real files, call the store's operations, then look at
 * the folder again, because a refused operation must leave its files as they were. Names are
 * compared without regard to letter case throughout, even where the file system tells them apart.
 */
#include "Platform.h"
#include "StoreFixture.h"

#include "store/Operations.h"
#include "store/Subcats.h"

using namespace store;
using namespace Qt::Literals::StringLiterals;

using SubcatsTest = StoreFixture;

// The listing leaves out the speech's own .txt, the name without an extension, the folder, and the
// files of Bienvenue2, whose name merely begins the same way. The expected order ignores letter
// case too: by character code, "Variante" would come before "court".
TEST_F(SubcatsTest, ListsTheFilesOfTheSpeechLikeTheWindowsWildcardDoes) {
    write("Aide/Bienvenue.txt", "t");
    write("Aide/Bienvenue.Bienvenue", "1");
    write("Aide/Bienvenue.Variante", "2");
    write("Aide/bienvenue.court", "3"); // other letter case: the wildcard ignores it
    write("Aide/Bienvenue", "no extension");
    mkdir("Aide/Bienvenue.dossier");
    write("Aide/Bienvenue2.txt", "t");
    write("Aide/Bienvenue2.x", "other speech");
    // Two names that differ only in letter case cannot both exist on Windows.
    if (!testplatform::windows) {
        write("Aide/Regles.txt", "t");
        write("Aide/Regles.TXT", "upper case extension: a sub-category");
    }

    EXPECT_EQ(ListSubcats(root, "Aide", "Bienvenue"), (QStringList{"Bienvenue", "court", "Variante"}));
    if (!testplatform::windows) {
        EXPECT_EQ(ListSubcats(root, "Aide", "Regles"), QStringList{"TXT"});
    }
    EXPECT_TRUE(ListSubcats(root, "Aide", "Absent").isEmpty());
    EXPECT_TRUE(ListSubcats(root, "Nowhere", "Bienvenue").isEmpty());

    // Every listed name loads from the path the store gives for it.
    for (const QString& sub : ListSubcats(root, "Aide", "Bienvenue"))
        EXPECT_TRUE(QFileInfo(subcatPath(root, "Aide", "Bienvenue", sub)).isFile()) << sub.toStdString();
    // An existing sub-category gives the path as spelled on disk, here with a small b, since a
    // case-sensitive file system would not find it under the speech's spelling. A name that has no
    // file yet gets the speech's own spelling.
    EXPECT_EQ(testplatform::native(subcatPath(root, "Aide", "Bienvenue", "court")),
              testplatform::native(path("Aide/bienvenue.court")));
    EXPECT_EQ(testplatform::native(subcatPath(root, "Aide", "Bienvenue", "Nouveau")),
              testplatform::native(path("Aide/Bienvenue.Nouveau")));
}

// The longest speech name that fits owns the file. Tarifs.2018.v1 could be "2018.v1" of Tarifs or
// "v1" of Tarifs.2018; as Tarifs.2018.txt exists, it is the latter. No speech is named
// Tarifs.ancien, so "ancien.x" stays whole under Tarifs.
TEST_F(SubcatsTest, DotsInNamesNeverMixTwoSpeechesFiles) {
    write("F/Tarifs.txt", "t");
    write("F/Tarifs.2018.txt", "t");
    write("F/Tarifs.2018.v1", "of Tarifs.2018");
    write("F/Tarifs.v1", "of Tarifs");
    write("F/Tarifs.ancien.x", "of Tarifs, named ancien.x");
    write("F/Tarifs.2018.Tarifs.2018", "first sub-category of Tarifs.2018");

    EXPECT_EQ(ListSubcats(root, "F", "Tarifs"), (QStringList{"ancien.x", "v1"}));
    EXPECT_EQ(ListSubcats(root, "F", "Tarifs.2018"), (QStringList{"Tarifs.2018", "v1"}));
    EXPECT_EQ(testplatform::native(subcatPath(root, "F", "Tarifs", "ancien.x")),
              testplatform::native(path("F/Tarifs.ancien.x")));
}

// Where the file system tells the two names apart, both files match the sub-category "a", and the
// path must lead to the one spelled exactly as asked.
TEST_F(SubcatsTest, TwoFilesWithTheSameNameAreListedOnce) {
    write("F/Note.txt", "t");
    write("F/Note.a", "exact");
    write("F/NOTE.a", "other case");
    EXPECT_EQ(ListSubcats(root, "F", "Note"), QStringList{"a"});
    EXPECT_EQ(testplatform::native(subcatPath(root, "F", "Note", "a")),
              testplatform::native(path("F/Note.a")));
}

TEST_F(SubcatsTest, AddCreatesAnEmptyFileOrSaysWhy) {
    write("F/Note.txt", "texte");
    write("F/Note.Court", "court");
    // This speech exists for the "x.y" case below: it makes Note.x the longer owner of any name
    // that starts with "Note.x.".
    write("F/Note.x.txt", "a speech named Note.x");

    EXPECT_EQ(AddSubcat(root, "F", "Note", "Long").code(), Status::Code::Ok);
    EXPECT_EQ(read("F/Note.Long"), "");

    const struct {
        QString name;
        Status::Code outcome;
    } refused[] = {
        {"court", Status::Code::NameTaken}, // exists in other letter case
        {"Long", Status::Code::NameTaken},  // exists
        {"txt", Status::Code::NameTaken},   // would be the speech's text file
        {"TXT", Status::Code::NameTaken},   // the same file on Windows
        {"a.txt", Status::Code::NameTaken}, // would be a speech
        {"a:b", Status::Code::ForbiddenChars}, {"../../evil", Status::Code::ForbiddenChars},
    };
    for (const auto& c : refused)
        EXPECT_EQ(AddSubcat(root, "F", "Note", c.name).code(), c.outcome) << c.name.toStdString();
    // A sub-category file that a longer speech would own is refused: Note.x.y belongs to Note.x.
    EXPECT_EQ(AddSubcat(root, "F", "Note", "x.y").code(), Status::Code::NameTaken);
    // Nothing was emptied or added by the refusals: the contents are intact, and the folder holds
    // just the one new file, Note.Long.
    EXPECT_EQ(read("F/Note.txt"), "texte");
    EXPECT_EQ(read("F/Note.Court"), "court");
    EXPECT_EQ(entries("F"), (QStringList{"Note.Court", "Note.Long", "Note.txt", "Note.x.txt"}));
    EXPECT_EQ(AddSubcat(root, "F", "Note", "Z").code(), Status::Code::Ok);
    EXPECT_EQ(AddSubcat(root, "F", "Note", "z").code(), Status::Code::NameTaken);
}

// Without Tarifs.2018 as a speech, the new file Tarifs.2018.Tarifs.2018 would read as sub-category
// "2018.Tarifs.2018" of Tarifs, hence the check that Tarifs lists nothing.
TEST_F(SubcatsTest, FirstSubcategoryOfADottedSpeechIsListedUnderIt) {
    write("F/Tarifs.txt", "t");
    write("F/Tarifs.2018.txt", "t");
    ASSERT_EQ(AddSubcat(root, "F", "Tarifs.2018", "Tarifs.2018").code(), Status::Code::Ok);
    EXPECT_EQ(ListSubcats(root, "F", "Tarifs.2018"), QStringList{"Tarifs.2018"});
    EXPECT_TRUE(ListSubcats(root, "F", "Tarifs").isEmpty());
}

TEST_F(SubcatsTest, RenameMovesTheFileAndNeverReplacesOne) {
    write("F/Note.txt", "t");
    write("F/Note.A", "a");
    write("F/Note.B", "b");

    // "b" is taken by Note.B although the case differs, and "txt" would give the name of the
    // speech's text. A source that does not exist reports CannotAdd, and renaming to the identical
    // name succeeds without changing anything.
    EXPECT_EQ(RenameSubcat(root, "F", "Note", "A", "b").code(), Status::Code::NameTaken);
    EXPECT_EQ(RenameSubcat(root, "F", "Note", "A", "txt").code(), Status::Code::NameTaken);
    EXPECT_EQ(RenameSubcat(root, "F", "Note", "A", "a?").code(), Status::Code::ForbiddenChars);
    EXPECT_EQ(RenameSubcat(root, "F", "Note", "Absent", "C").code(), Status::Code::CannotAdd);
    EXPECT_EQ(RenameSubcat(root, "F", "Note", "A", "A").code(), Status::Code::Ok);
    EXPECT_EQ(entries("F"), (QStringList{"Note.A", "Note.B", "Note.txt"}));

    // The only file in the way of "a" is the one being renamed, so it must not count as taken. The
    // next rename then starts from the new spelling.
    EXPECT_EQ(RenameSubcat(root, "F", "Note", "A", "a").code(), Status::Code::Ok); // letter case only
    EXPECT_EQ(RenameSubcat(root, "F", "Note", "a", "C").code(), Status::Code::Ok);
    EXPECT_EQ(entries("F"), (QStringList{"Note.B", "Note.C", "Note.txt"}));
    EXPECT_EQ(read("F/Note.C"), "a");
    EXPECT_EQ(read("F/Note.B"), "b");
}

// The name has to be one that the listing gives, which protects the speech's own text from "txt"
// and from a path that climbs back to it. Deleting A a second time fails because it is no longer
// listed.
TEST_F(SubcatsTest, DeleteRemovesOnlyAListedSubcategory) {
    write("F/Note.txt", "t");
    write("F/Note.A", "a");
    EXPECT_FALSE(DeleteSubcat(root, "F", "Note", "txt").ok());
    EXPECT_FALSE(DeleteSubcat(root, "F", "Note", "../Note.txt").ok());
    EXPECT_TRUE(DeleteSubcat(root, "F", "Note", "A").ok());
    EXPECT_FALSE(DeleteSubcat(root, "F", "Note", "A").ok());
    EXPECT_EQ(entries("F"), QStringList{"Note.txt"});
}
