#include "PickerStore.h"

#include "picker/Frecency.h"
#include "picker/SearchIndex.h"

#include <QFile>

namespace {

using picker::Frecency;
using picker::SearchIndex;

constexpr qint64 kDay = 24LL * 3600 * 1000;
constexpr qint64 kNow = 1'800'000'000'000;

QStringList rows(const std::vector<picker::Result>& results) {
    QStringList out;
    for (const auto& r : results)
        out.append(r.forum + "/" + r.displayName);
    return out;
}

class FrecencyTest : public PickerStore {};

// Of two results of equal match, the one picked three times comes first; the current forum still
// comes before, and a better match before both.
TEST_F(FrecencyTest, PicksOrderResultsOfEqualMatch) {
    const SearchIndex index = SearchIndex::build(root);
    Frecency picks = Frecency::load(path("state/picks.json"));
    const auto search = [&](const QString& query, const QString& forum) {
        const auto scores = picks.scoresAt(kNow);
        return rows(SearchIndex::Search(index, query, forum, 10, &scores).results());
    };
    EXPECT_EQ(search("bienvenue", "Aide"),
              (QStringList{"Aide/Bienvenue › court", "Aide/Bienvenue › long", "Jeux/Bienvenue"}));
    for (int i = 0; i < 3; ++i)
        picks.picked("Aide", "Bienvenue", "long", kNow - i * kDay);
    picks.picked("Jeux", "Bienvenue", QString(), kNow);
    EXPECT_EQ(search("bienvenue", "Aide"),
              (QStringList{"Aide/Bienvenue › long", "Aide/Bienvenue › court", "Jeux/Bienvenue"}));
    EXPECT_EQ(search("bienvenue", "Jeux"),
              (QStringList{"Jeux/Bienvenue", "Aide/Bienvenue › long", "Aide/Bienvenue › court"}));
    // "court" matches the name of one text only: the picks do not lift another above it.
    EXPECT_EQ(search("court", "Aide").front(), "Aide/Bienvenue › court");
}

TEST_F(FrecencyTest, ScoreHalvesEveryWeekAndSurvivesTheFile) {
    Frecency picks = Frecency::load(path("state/picks.json"));
    EXPECT_FALSE(picks.damaged());
    picks.picked("Aide", "Règles", QString(), kNow - 7 * kDay);
    picks.picked("Aide", "Règles", QString(), kNow - 7 * kDay);
    EXPECT_NEAR(picks.score("Aide", "Règles", QString(), kNow), 1.0, 1e-9);
    ASSERT_TRUE(picks.save().ok());
    const Frecency again = Frecency::load(path("state/picks.json"));
    EXPECT_FALSE(again.damaged());
    EXPECT_NEAR(again.score("Aide", "Règles", QString(), kNow), 1.0, 1e-9);
    EXPECT_EQ(again.score("Aide", "Règles", "court", kNow), 0.0);
}

// A damaged file is ignored (and said to be), and the next save replaces it with a sound one.
TEST_F(FrecencyTest, DamagedFileIsIgnoredThenReplaced) {
    for (const QByteArray& bytes :
         {QByteArray("{\"picks\": [ {\"forum\": \"Aide\""), QByteArray("\xff\xfe garbage"),
          QByteArray("{\"picks\": {}}"),
          QByteArray("{\"picks\": [{\"forum\": \"Aide\", \"speech\": \"X\", \"score\": -4}]}")}) {
        write("state/picks.json", bytes);
        Frecency picks = Frecency::load(path("state/picks.json"));
        EXPECT_TRUE(picks.damaged()) << bytes.toStdString();
        EXPECT_EQ(picks.score("Aide", "X", QString(), kNow), 0.0);
        picks.picked("Aide", "X", QString(), kNow);
        ASSERT_TRUE(picks.save().ok());
        const Frecency again = Frecency::load(path("state/picks.json"));
        EXPECT_FALSE(again.damaged());
        EXPECT_NEAR(again.score("Aide", "X", QString(), kNow), 1.0, 1e-9);
    }
}

} // namespace
