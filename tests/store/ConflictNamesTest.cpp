#include "store/ConflictNames.h"

#include <gtest/gtest.h>

#include <optional>

using store::ConflictCopy;
using store::CopyMaker;

namespace {

struct NameCase {
    const char16_t* file;
    std::optional<CopyMaker> maker; // nullopt: an ordinary name
    const char16_t* original = u"";
    const char16_t* when = u"";
    const char16_t* device = u"";
};

class ConflictNames : public testing::TestWithParam<NameCase> {};

TEST_P(ConflictNames, TellsWhatAFileIsACopyOf) {
    const NameCase& c = GetParam();
    const std::optional<ConflictCopy> copy = store::recogniseConflictCopy(QString::fromUtf16(c.file));
    ASSERT_EQ(copy.has_value(), c.maker.has_value()) << QString::fromUtf16(c.file).toStdString();
    if (!copy)
        return;
    EXPECT_EQ(copy->maker, *c.maker);
    EXPECT_EQ(copy->original, QString::fromUtf16(c.original));
    EXPECT_EQ(copy->when, QString::fromUtf16(c.when));
    EXPECT_EQ(copy->device, QString::fromUtf16(c.device));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ConflictNames, testing::Values(
    // Syncthing puts its mark before the last extension: a speech's ".txt", a sub-category's name.
    NameCase{u"Texte.sync-conflict-20270104-151653-WMKEJHS.txt", CopyMaker::Syncthing, u"Texte.txt", u"20270104-151653", u"WMKEJHS"},
    NameCase{u"Texte.sync-conflict-20270104-151653-WMKEJHS.Variante courte", CopyMaker::Syncthing, u"Texte.Variante courte", u"20270104-151653", u"WMKEJHS"},
    NameCase{u"Texte.sync-conflict-20270104-151653-WMKEJHS", CopyMaker::Syncthing, u"Texte", u"20270104-151653", u"WMKEJHS"},
    NameCase{u"R\u00e8gles du forum.sync-conflict-20270104-151653-AB12CD3.txt", CopyMaker::Syncthing, u"R\u00e8gles du forum.txt", u"20270104-151653", u"AB12CD3"},
    // A copy of a copy is a copy of the first copy.
    NameCase{u"A.sync-conflict-20270104-151653-WMKEJHS.sync-conflict-20270105-101010-ZZZZZZZ.txt", CopyMaker::Syncthing, u"A.sync-conflict-20270104-151653-WMKEJHS.txt", u"20270105-101010", u"ZZZZZZZ"},
    // Nextcloud, with and without the user's name.
    NameCase{u"Texte (conflicted copy 2027-01-04 151653).txt", CopyMaker::Nextcloud, u"Texte.txt", u"2027-01-04 151653"},
    NameCase{u"Texte (conflicted copy marie 2027-01-04 151653).txt", CopyMaker::Nextcloud, u"Texte.txt", u"2027-01-04 151653", u"marie"},
    NameCase{u"Texte (conflicted copy 2027-01-04 151653).Variante", CopyMaker::Nextcloud, u"Texte.Variante", u"2027-01-04 151653"},
    // Dropbox names the computer, numbers a second copy of the day, and may use a typographic apostrophe.
    NameCase{u"Texte (Portable's conflicted copy 2027-01-04).txt", CopyMaker::Dropbox, u"Texte.txt", u"2027-01-04", u"Portable"},
    NameCase{u"Texte (Portable\u2019s conflicted copy 2027-01-04 (1)).txt", CopyMaker::Dropbox, u"Texte.txt", u"2027-01-04", u"Portable"},
    NameCase{u"Aide (v2) (PC de Marie's conflicted copy 2027-01-04).Courte", CopyMaker::Dropbox, u"Aide (v2).Courte", u"2027-01-04", u"PC de Marie"},
    // The program's own kept versions, in each language, with the number a second one of the same second gets.
    NameCase{u"Texte (version externe 2027-01-04 15-12-42).txt", CopyMaker::Program, u"Texte.txt", u"2027-01-04 15-12-42"},
    NameCase{u"Texte (versi\u00f3n externa 2027-01-04 15-12-42).txt", CopyMaker::Program, u"Texte.txt", u"2027-01-04 15-12-42"},
    NameCase{u"Texte (version external 2027-01-04 15-12-42) 2.txt", CopyMaker::Program, u"Texte.txt", u"2027-01-04 15-12-42"},
    NameCase{u"Texte - Courte (version externe 2027-01-04 15-12-42).txt", CopyMaker::Program, u"Texte - Courte.txt", u"2027-01-04 15-12-42"},
    // Ordinary names, some of them close to a mark.
    NameCase{u"Texte.txt", std::nullopt},
    NameCase{u"sync-conflict.txt", std::nullopt},
    NameCase{u"Texte.sync-conflict-2027-151653-WMKEJHS.txt", std::nullopt},
    NameCase{u"Texte.sync-conflict-20270104-151653-wmkejhs.txt", std::nullopt},
    NameCase{u"Texte (conflicted copy).txt", std::nullopt},
    NameCase{u"Notes about a conflicted copy 2027-01-04.txt", std::nullopt},
    NameCase{u"Texte (version externe 2027-01-04 15-12-42).Variante", std::nullopt},
    NameCase{u"Texte (version externe d'hier).txt", std::nullopt},
    NameCase{u"(version externe 2027-01-04 15-12-42).txt", std::nullopt}
));
// clang-format on

TEST(ConflictNamesPatterns, PatternsGivenByTheCallerCount) {
    const QStringList patterns{QStringLiteral("[%2] %1")};
    const std::optional<ConflictCopy> copy =
        store::recogniseConflictCopy(QStringLiteral("[2027-01-04 15-12-42] Texte.txt"), patterns);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->original, QStringLiteral("Texte.txt"));
    EXPECT_EQ(copy->when, QStringLiteral("2027-01-04 15-12-42"));
    EXPECT_FALSE(store::recogniseConflictCopy(
        QStringLiteral("Texte (version externe 2027-01-04 15-12-42).txt"), patterns));
}

} // namespace
