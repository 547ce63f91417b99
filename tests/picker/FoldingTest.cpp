// The name the index matches queries against, made in one pass, against the plain steps it replaces:
// join, fold, simplify, then the Windows-1252 bytes.
#include "picker/Folding.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchName, IsTheFoldedSimplifiedNameAndItsBytes) {
    const struct {
        QString speech;
        QString subcat; // null for a speech's own text
    } cases[] = {
        {"Règles du forum", QString()},
        {"Bienvenue", "court"},
        {"Bienvenue", ""},
        {"  Deux  blancs\tet\u00A0insécables  ", QString()},
        {"Fin en blanc ", " début en blanc"},
        {"   ", "seul"},
        {"seul", "   "},
        {"", QString()},
        {"Cafe\u0301 \u0301 x", QString()},
        {"Καλημέρα", "court"},
        {"Œuvre “citée”", "l’aide"},
        {"a\u3000b\u2003c", QString()},
    };
    for (const auto& c : cases) {
        const QString joined = c.subcat.isNull() ? c.speech : c.speech + ' ' + c.subcat;
        const QString expected = picker::foldedString(joined).simplified();
        const picker::SearchName name = picker::searchName(c.speech, c.subcat);
        EXPECT_EQ(name.folded, expected) << joined.toStdString();
        EXPECT_EQ(name.narrow, picker::narrowBytes(expected)) << joined.toStdString();
    }
}

} // namespace
