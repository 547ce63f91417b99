/*
 * Runs the operations that add, rename and delete forums and speeches on a temporary store,
 * checking the status they return and what is then on disk. A forum is a folder; a speech is a
 * .txt file, and its sub-categories are files beside it named after the speech, a dot and their
 * own name. A file with several dots can fit two speeches and then belongs to the longer name, a
 * rule many cases here turn on. After refusals the folder is read again, because a refused
 * operation must leave the files as they were.
 */
#include "StoreFixture.h"

#include "Platform.h"

#include "store/Operations.h"
#include "store/Scan.h"
#include "store/Subcats.h"

#include <cerrno>

using namespace store;
using namespace Qt::Literals::StringLiterals;

using ForumOps = StoreFixture;
using CannedOps = StoreFixture;

TEST_F(ForumOps, AddCreatesOneFolderOrSaysWhy) {
    mkdir("aide");
    EXPECT_TRUE(AddForum(root, "Jeux").ok());
    // Names are compared without regard to letter case, even where the file system would accept
    // both folders.
    EXPECT_EQ(AddForum(root, "Aide").code(), Status::Code::CannotAdd);
    EXPECT_EQ(AddForum(root, "JEUX").code(), Status::Code::CannotAdd);
    EXPECT_EQ(AddForum(root, "a?b").code(), Status::Code::ForbiddenChars);
    EXPECT_EQ(AddForum(root, "..").code(), Status::Code::ForbiddenChars);
    EXPECT_EQ(AddForum(root, "../dehors").code(), Status::Code::ForbiddenChars);
    EXPECT_EQ(entries(""), (QStringList{"Jeux", "aide"}));
    // The parent of the store is listed too: "../dehors" must not have made a folder outside.
    EXPECT_EQ(entries(".."), QStringList{"store"});

    // A valid name under a root that does not exist: the root is not created on the way, and the
    // system's error is passed on in the status.
    const Status noRoot = AddForum(root + "absent/", "X");
    EXPECT_EQ(noRoot.code(), Status::Code::FolderNotMade);
    EXPECT_EQ(noRoot.systemError(), ENOENT);
}

TEST_F(ForumOps, RenameNeverReplacesAnotherForum) {
    write("Aide/a.txt", "a");
    write("Jeux/j.txt", "j");
    EXPECT_EQ(RenameForum(root, "Aide", "jeux").code(), Status::Code::CannotRename);
    EXPECT_EQ(RenameForum(root, "Aide", "x|y").code(), Status::Code::ForbiddenChars);
    EXPECT_EQ(RenameForum(root, "Absent", "Neuf").code(), Status::Code::CannotRename);
    EXPECT_EQ(RenameForum(root, "Aide", "Aide").code(), Status::Code::Ok);
    EXPECT_EQ(entries(""), (QStringList{"Aide", "Jeux"}));

    // A change of letter case alone matches the forum itself, which must not count as a clash with
    // another forum.
    EXPECT_TRUE(RenameForum(root, "Aide", "AIDE").ok());
    EXPECT_TRUE(RenameForum(root, "AIDE", "Entraide").ok());
    EXPECT_EQ(entries(""), (QStringList{"Entraide", "Jeux"}));
    EXPECT_EQ(read("Entraide/a.txt"), "a");
}

TEST_F(ForumOps, DeleteStaysInsideTheFolderItIsGiven) {
    PK_GTEST_SKIP_ON_WINDOWS(testplatform::noSymlinks);
    write("Aide/a.txt", "a");
    write("Aide/Archive/b.txt", "b");
    write("../dehors/garde.txt", "keep");
    ASSERT_TRUE(QFile::link(tmp.path() + "/dehors", path("Aide/Lien")));
    ASSERT_TRUE(QFile::link(tmp.path() + "/dehors/garde.txt", path("Aide/lien.txt")));
    ASSERT_TRUE(QFile::link(tmp.path() + "/dehors", path("Raccourci")));

    EXPECT_TRUE(DeleteForum(root, "Aide").ok());
    EXPECT_TRUE(DeleteForum(root, "Raccourci").ok()); // a linked forum: only the link goes
    // The link is made again because the delete above removed it; this call would fail if the name
    // were still taken.
    ASSERT_TRUE(QFile::link(tmp.path() + "/dehors", path("Raccourci")));
    // With a trailing slash, POSIX calls resolve a link to the folder it names, so the path needs
    // care before the link can be recognised as one.
    EXPECT_TRUE(DeleteFolderTree(path("Raccourci/")).ok()); // also when named with a trailing separator
    EXPECT_TRUE(entries("").isEmpty());
    EXPECT_EQ(read("../dehors/garde.txt"), "keep");

    EXPECT_EQ(DeleteForum(root, "Absent").code(), Status::Code::CannotDelete);
    write("Jeux/j.txt", "j");
    // Joined to the root, an empty name would mean the whole store and ".." its parent. Jeux is
    // there to show that neither call removed anything.
    EXPECT_EQ(DeleteForum(root, "").code(), Status::Code::CannotDelete);
    EXPECT_EQ(DeleteForum(root, "..").code(), Status::Code::CannotDelete);
    EXPECT_EQ(entries(""), QStringList{"Jeux"});
    EXPECT_EQ(DeleteFolderTree(path("Jeux/j.txt")).code(), Status::Code::CannotDelete);
    EXPECT_TRUE(DeleteFolderTree(path("Jeux")).ok());
}

// The removal that a delete falls back on without a trash: a link to a folder, deep in the tree, goes
// and what it names stays (on Windows the C++ library would walk into it).
TEST_F(ForumOps, TreeRemovalNeverWalksIntoALinkedFolder) {
    write("Aide/a.txt", "a");
    write("Aide/Archive/b.txt", "b");
    write("../dehors/garde.txt", "keep");
    // The link sits two levels down, so the recursion itself has to recognise it, not just a check
    // of the folder passed in.
    if (!testplatform::makeFolderLink(tmp.path() + "/dehors", path("Aide/Archive/Lien")))
        GTEST_SKIP() << testplatform::noFolderLinks;
    EXPECT_TRUE(DeleteFolderTree(path("Aide")).ok());
    EXPECT_TRUE(entries("").isEmpty());
    EXPECT_EQ(read("../dehors/garde.txt"), "keep");
}

TEST_F(CannedOps, AddCreatesAnEmptyTextFileAndNeverEmptiesOne) {
    write("F/Regles.TXT", "upper case extension");
    write("F/Accueil.txt", "accueil");
    EXPECT_TRUE(AddSpeech(root, "F", "Nouveau").ok());
    EXPECT_EQ(read("F/Nouveau.txt"), "");
    EXPECT_EQ(AddSpeech(root, "F", "accueil").code(), Status::Code::CannotAdd);
    // The extension is matched in either letter case: where case matters to the file system,
    // Regles.txt could otherwise be created beside Regles.TXT as a second text of one speech.
    EXPECT_EQ(AddSpeech(root, "F", "Regles").code(), Status::Code::CannotAdd);
    EXPECT_EQ(AddSpeech(root, "F", "a*b").code(), Status::Code::ForbiddenChars);
    EXPECT_EQ(AddSpeech(root, "Absent", "X").code(), Status::Code::CannotAdd);
    EXPECT_EQ(read("F/Accueil.txt"), "accueil");
    EXPECT_EQ(read("F/Regles.TXT"), "upper case extension");
    EXPECT_EQ(entries("F"), (QStringList{"Accueil.txt", "Nouveau.txt", "Regles.TXT"}));
}

TEST_F(CannedOps, AddRefusesASpeechThatWouldTakeAnotherSpeechsSubcategories) {
    write("F/Tarifs.txt", "t");
    write("F/Tarifs.2018.v1", "sub-category 2018.v1 of Tarifs");
    // With a speech Tarifs.2018, the file Tarifs.2018.v1 would become its sub-category v1 and
    // vanish from Tarifs.
    EXPECT_EQ(AddSpeech(root, "F", "Tarifs.2018").code(), Status::Code::CannotAdd);
    EXPECT_EQ(ListSubcats(root, "F", "Tarifs"), QStringList{"2018.v1"});
    write("F/Orphelin.x", "belongs to no speech");
    // No speech loses Orphelin.x here, so the add goes through and the new speech takes the file
    // over.
    EXPECT_TRUE(AddSpeech(root, "F", "Orphelin").ok());
    EXPECT_EQ(ListSubcats(root, "F", "Orphelin"), QStringList{"x"});
}

// A big forum's add checks the names that start like the new one, read from the folder or taken from
// the watcher's listing: both keep every rule of the full check.
TEST_F(CannedOps, AddInABigForumKeepsTheNameRules) {
    // Numbers are padded to five digits, from 00000 to 19999, so "réponse 00042" below is taken
    // and "Réponse 20000" is free.
    for (int k = 0; k < 20000; ++k)
        write(u"F/Réponse %1.txt"_s.arg(k, 5, 10, QChar('0')), "");
    write("F/Bienvenue.txt", "b");
    write(u"F/été.txt"_s, "e");
    write(u"F/\u212Aelvin.txt"_s, "k"); // the Kelvin sign folds to "k"
    write("F/Tarifs.txt", "t");
    write("F/Tarifs.2018.v1", "sub-category 2018.v1 of Tarifs");
    write("F/Orphelin.x", "belongs to no speech");
    // Taken once, before the loops, so it matches the folder only as long as each case leaves the
    // files as it found them.
    const ForumFileNames listed = ForumFileNames::of(root, "F");
    const struct {
        QString name;
        Status::Code code;
    } cases[] = {
        {"bienvenue", Status::Code::CannotAdd},
        {u"ÉTÉ"_s, Status::Code::CannotAdd},
        {"KELVIN", Status::Code::CannotAdd},
        {"tarifs.2018", Status::Code::CannotAdd},
        {u"réponse 00042"_s, Status::Code::CannotAdd},
        {"a*b", Status::Code::ForbiddenChars},
        {"Orphelin", Status::Code::Ok},
        {u"Réponse 20000"_s, Status::Code::Ok},
    };
    for (const bool fromListing : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE((c.name + (fromListing ? " from the listing" : " from the folder")).toStdString());
            // Counted, not looked up by name: where letter case is ignored, "bienvenue.txt" names the
            // existing Bienvenue.txt.
            const auto before = QDir(path("F")).count();
            EXPECT_EQ(AddSpeech(root, "F", c.name, fromListing ? &listed : nullptr).code(), c.code);
            EXPECT_EQ(QDir(path("F")).count(), before + (c.code == Status::Code::Ok ? 1 : 0));
            // Removing the new file keeps the listing true and lets the second pass add the same
            // names again.
            if (c.code == Status::Code::Ok)
                QFile::remove(path("F/" + c.name + ".txt"));
        }
        EXPECT_EQ(ListSpeechesLike(root, "F", "BIEN", fromListing ? &listed : nullptr),
                  QStringList{"Bienvenue"});
        EXPECT_EQ(ListSpeechesLike(root, "F", "kel", fromListing ? &listed : nullptr),
                  QStringList{u"\u212Aelvin"_s});
    }
    EXPECT_EQ(ListSubcats(root, "F", "Tarifs"), QStringList{"2018.v1"});
    EXPECT_EQ(read("F/Bienvenue.txt"), "b");
}

TEST_F(CannedOps, RenameMovesTheTextAndEverySubcategory) {
    write("F/Bienvenue.txt", "texte");
    write("F/Bienvenue.Bienvenue", "1");
    write("F/bienvenue.Court", "2");
    write("F/Bienvenue.2019.txt", "another speech");
    write("F/Bienvenue.2019.x", "its sub-category");

    // Bienvenue.2019.x also starts with "Bienvenue." but belongs to Bienvenue.2019 and stays. The
    // file written as bienvenue.Court moves despite its letter case.
    EXPECT_TRUE(RenameSpeechFiles(root, "F", "Bienvenue", "Accueil").ok());
    EXPECT_EQ(entries("F"), (QStringList{"Accueil.Bienvenue", "Accueil.Court", "Accueil.txt",
                                         "Bienvenue.2019.txt", "Bienvenue.2019.x"}));
    EXPECT_EQ(read("F/Accueil.txt"), "texte");
    EXPECT_EQ(read("F/Accueil.Court"), "2");

    EXPECT_TRUE(RenameSpeechFiles(root, "F", "Accueil", "ACCUEIL").ok()); // letter case only
    EXPECT_EQ(ListSubcats(root, "F", "ACCUEIL"), (QStringList{"Bienvenue", "Court"}));
    EXPECT_TRUE(RenameSpeechFiles(root, "F", "ACCUEIL", "ACCUEIL").ok());
    EXPECT_EQ(entries("F").size(), 5);
}

TEST_F(CannedOps, RenameIsRefusedBeforeAnyFileMoves) {
    write("F/A.txt", "a");
    write("F/A.s", "a's sub-category");
    write("F/A.x.y", "a's sub-category x.y");
    write("F/b.txt", "b");
    write("F/C.x.txt", "speech C.x");
    const QStringList before = entries("F");

    // C has no text file and C.s is free, so it takes a check of who would own the moved
    // sub-categories to refuse that name.
    const struct {
        QString newName;
        Status::Code outcome;
    } cases[] = {
        {"B", Status::Code::CannotRename}, // another speech, other letter case
        {"b", Status::Code::CannotRename}, // another speech
        {"C", Status::Code::CannotRename}, // C.x.y would belong to the speech C.x
        {"D:", Status::Code::ForbiddenChars}, {"../F2", Status::Code::ForbiddenChars},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenameSpeechFiles(root, "F", "A", c.newName).code(), c.outcome) << c.newName.toStdString();
    EXPECT_EQ(RenameSpeechFiles(root, "F", "Absent", "Z").code(), Status::Code::CannotRename);
    EXPECT_EQ(entries("F"), before);
    EXPECT_EQ(read("F/b.txt"), "b");
}

TEST_F(CannedOps, RenameRefusesWhenATargetFileExistsAlready) {
    write("F/A.txt", "a");
    write("F/A.s", "a's");
    write("F/Z.s", "an orphan file Z.s");
    // Z is not a speech, so the clash is A.s moving onto Z.s. An add adopts such an orphan; a
    // rename would have to overwrite it.
    EXPECT_EQ(RenameSpeechFiles(root, "F", "A", "Z").code(), Status::Code::CannotRename);
    EXPECT_EQ(entries("F"), (QStringList{"A.s", "A.txt", "Z.s"}));
    EXPECT_EQ(read("F/Z.s"), "an orphan file Z.s");
}

TEST_F(CannedOps, DeleteRemovesTheSpeechsFilesOnly) {
    write("F/Bienvenue.txt", "t");
    write("F/Bienvenue.Bienvenue", "1");
    write("F/Bienvenue.Variante", "2");
    write("F/Bienvenue.2.txt", "speech Bienvenue.2");
    write("F/Bienvenue.2.a", "its sub-category");
    write("F/Bienvenue2.txt", "speech Bienvenue2");
    // A folder is not a sub-category even when its name fits the pattern, so the delete leaves it.
    mkdir("F/Bienvenue.dossier");

    EXPECT_TRUE(DeleteSpeechFiles(root, "F", "Bienvenue").ok());
    EXPECT_EQ(entries("F"),
              (QStringList{"Bienvenue.2.a", "Bienvenue.2.txt", "Bienvenue.dossier", "Bienvenue2.txt"}));
}

TEST_F(CannedOps, DeleteOfAMissingTextFileDeletesNothing) {
    write("F/Note.s", "sub-category of a speech whose text file is gone");
    // Without Note.txt there is no speech to delete, and its sub-category file is not removed on
    // its own.
    EXPECT_EQ(DeleteSpeechFiles(root, "F", "Note").code(), Status::Code::CannotDelete);
    EXPECT_EQ(DeleteSpeechFiles(root, "F", "../F/Note").code(), Status::Code::CannotDelete);
    EXPECT_EQ(entries("F"), QStringList{"Note.s"});
}

TEST_F(CannedOps, FailedMovePutsBackWhatHadMoved) {
    // The second sub-category's new name is too long for the file system, so its move fails after the
    // first one has moved.
    const QString longSub(240, QChar('z'));
    write("F/A.txt", "a");
    write("F/A.a", "first");
    write("F/A." + longSub, "second");
    const QStringList before = entries("F");

    // File systems commonly limit a name to 255 characters: "A." plus 240 makes 242 and fits,
    // while 20 letters, the dot and 240 make 261.
    EXPECT_EQ(RenameSpeechFiles(root, "F", "A", QString(20, QChar('B'))).code(), Status::Code::CannotRename);
    EXPECT_EQ(entries("F"), before);
    EXPECT_EQ(read("F/A.a"), "first");

    // The text file's move fails last: every sub-category comes back as well.
    write("F/C.txt", "c");
    write("F/C.s", "s");
    // 253 letters plus ".s" make 255, which still fits, while ".txt" makes 257: the sub-category
    // can move and the text file cannot.
    EXPECT_EQ(RenameSpeechFiles(root, "F", "C", QString(253, QChar('D'))).code(), Status::Code::CannotRename);
    EXPECT_EQ(read("F/C.s"), "s");
    EXPECT_EQ(read("F/C.txt"), "c");
}
