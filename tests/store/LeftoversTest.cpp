#include "Platform.h"
#include "StoreFixture.h"

#include "store/Operations.h"
#include "store/Subcats.h"

#include <QDateTime>

using namespace store;

// The temporary files that a killed save leaves beside the file it was replacing: QSaveFile names them
// target + "." + six ASCII letters. They are never listed, and go once they are older than a minute.
namespace {

struct ListingCase {
    const char* file;    // laid beside Bienvenue.txt and Bienvenue.Court
    const char* shownAs; // the sub-category it is listed as, or "" when it is not listed
};

class LeftoverListing : public StoreFixture, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(LeftoverListing, OnlyRealSubcategoriesAreListed) {
    write("F/Bienvenue.txt", "texte");
    write("F/Bienvenue.Court", "court");
    write(QString("F/") + GetParam().file, "stale");
    QStringList expected{"Court"};
    if (*GetParam().shownAs)
        expected << GetParam().shownAs;
    EXPECT_EQ(sorted(ListSubcats(root, "F", "Bienvenue")), sorted(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Names, LeftoverListing,
    ::testing::Values(ListingCase{"Bienvenue.txt.PZqUvH", ""},   // a save of the text file
                      ListingCase{"Bienvenue.Court.IHLoyA", ""}, // a save of a sub-category
                      ListingCase{"Bienvenue.Formel", "Formel"}, // six letters, but nothing it replaces
                      ListingCase{"Bienvenue.Long.Formel", "Long.Formel"},   // no "Long" beside it
                      ListingCase{"Bienvenue.Court.AbCdE1", "Court.AbCdE1"}, // not six letters
                      ListingCase{"Bienvenue.Court.AbCdEfG", "Court.AbCdEfG"},
                      ListingCase{"Bienvenue.txt.AbCdE", "txt.AbCdE"}));

struct CleanupCase {
    const char* file;
    qint64 ageSeconds; // negative: dated in the future
    bool removed;
};

class LeftoverCleanup : public StoreFixture, public ::testing::WithParamInterface<CleanupCase> {};

TEST_P(LeftoverCleanup, OldLeftoversGoToTheTrash) {
    PK_GTEST_SKIP_ON_WINDOWS("the trash is the Recycle Bin there, which a test cannot redirect");
    write("F/Bienvenue.txt", "texte");
    write("F/Bienvenue.Court", "court");
    const QString name = GetParam().file;
    write("F/" + name, "stale");
    QFile file(path("F/" + name));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-GetParam().ageSeconds),
                                 QFileDevice::FileModificationTime));
    file.close();

    EXPECT_EQ(RemoveSaveLeftovers(root, "F"), GetParam().removed ? 1 : 0);
    EXPECT_EQ(exists("F/" + name), !GetParam().removed);
    EXPECT_EQ(trashEntries("files").contains(name), GetParam().removed);
    EXPECT_TRUE(exists("F/Bienvenue.txt"));
    EXPECT_TRUE(exists("F/Bienvenue.Court"));
}

INSTANTIATE_TEST_SUITE_P(Ages, LeftoverCleanup,
                         ::testing::Values(CleanupCase{"Bienvenue.txt.PZqUvH", 120, true},
                                           CleanupCase{"Bienvenue.Court.IHLoyA", 61 * 60, true},
                                           CleanupCase{"Bienvenue.txt.PZqUvH", 10,
                                                       false}, // a save may be running
                                           CleanupCase{"Bienvenue.txt.PZqUvH", -3600, false},
                                           CleanupCase{"Bienvenue.Formel", 3600, false})); // a real one

using LeftoverOps = StoreFixture;

TEST_F(LeftoverOps, NoNewSubcategoryLooksLikeALeftover) {
    write("F/Bienvenue.txt", "texte");
    write("F/Bienvenue.Court", "court");
    write("F/Bienvenue.Long.Formel", "a sub-category made elsewhere");
    EXPECT_EQ(AddSubcat(root, "F", "Bienvenue", "Court.AbCdEf").code(), Status::Code::NameTaken);
    EXPECT_EQ(AddSubcat(root, "F", "Bienvenue", "txt.AbCdEf").code(), Status::Code::NameTaken);
    EXPECT_EQ(AddSubcat(root, "F", "Bienvenue", "Long").code(),
              Status::Code::NameTaken); // would hide Long.Formel
    EXPECT_EQ(RenameSubcat(root, "F", "Bienvenue", "Court", "Long").code(), Status::Code::NameTaken);
    EXPECT_TRUE(AddSubcat(root, "F", "Bienvenue", "Formel").ok());
    EXPECT_TRUE(AddSubcat(root, "F", "Bienvenue", "Court.Bref").ok());
    EXPECT_EQ(sorted(ListSubcats(root, "F", "Bienvenue")),
              (QStringList{"Court", "Court.Bref", "Formel", "Long.Formel"}));
}

// A save of "XXXXXX.txt" would write its temporary file as "<six random letters>.txt": another speech.
TEST_F(LeftoverOps, NamesThatSavesWouldRewriteAreRefused) {
    write("F/Bienvenue.txt", "texte");
    EXPECT_EQ(AddSpeech(root, "F", "XXXXXX").code(), Status::Code::ForbiddenChars);
    EXPECT_EQ(AddSpeech(root, "F", "aXXXXXXXb").code(), Status::Code::ForbiddenChars);
    EXPECT_EQ(RenameSpeechFiles(root, "F", "Bienvenue", "XXXXXX").code(), Status::Code::ForbiddenChars);
    EXPECT_EQ(AddSubcat(root, "F", "Bienvenue", "vXXXXXX").code(), Status::Code::ForbiddenChars);
    EXPECT_EQ(entries("F"), QStringList{"Bienvenue.txt"});
    EXPECT_TRUE(AddSpeech(root, "F", "XXXXX").ok());
    EXPECT_TRUE(AddSubcat(root, "F", "Bienvenue", "xxxxxx").ok());
}

// Renamed or deleted, a file takes its leftovers along: left behind, they would be listed.
TEST_F(LeftoverOps, RenameAndDeleteTakeTheLeftoversAlong) {
    PK_GTEST_SKIP_ON_WINDOWS("the trash is the Recycle Bin there, which a test cannot redirect");
    write("F/Bienvenue.txt", "texte");
    write("F/Bienvenue.Court", "court");
    write("F/Bienvenue.Court.IHLoyA", "stale");
    write("F/Bienvenue.txt.PZqUvH", "stale");
    ASSERT_TRUE(RenameSubcat(root, "F", "Bienvenue", "Court", "Bref").ok());
    EXPECT_EQ(ListSubcats(root, "F", "Bienvenue"), QStringList{"Bref"});
    EXPECT_TRUE(trashEntries("files").contains("Bienvenue.Court.IHLoyA"));

    write("F/Bienvenue.Bref.XyZabc", "stale");
    ASSERT_TRUE(DeleteSubcat(root, "F", "Bienvenue", "Bref").ok());
    EXPECT_TRUE(ListSubcats(root, "F", "Bienvenue").isEmpty());

    ASSERT_TRUE(RenameSpeechFiles(root, "F", "Bienvenue", "Accueil").ok());
    EXPECT_EQ(entries("F"), QStringList{"Accueil.txt"});
}

} // namespace
