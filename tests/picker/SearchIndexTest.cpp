#include "PickerStore.h"
#include "Watchdog.h"

#include <cstdio>

#include "picker/SearchIndex.h"

#include "store/TextFile.h"

#include <QDir>

namespace {

using picker::Rank;
using picker::Result;
using picker::SearchIndex;

QString row(const Result& r) {
    return r.forum + "/" + r.displayName;
}

QStringList rows(const std::vector<Result>& results) {
    QStringList out;
    for (const Result& r : results)
        out.append(row(r));
    return out;
}

struct QueryCase {
    const char* what;
    QString query;
    QString currentForum;
    QStringList firstRows; // the results expected at the top, in this order
    Rank firstRank;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// QueryCase; without it a failure would print the struct as raw bytes.
void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.what;
}

class QueryTable : public PickerStore, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryTable, FirstResults) {
    const QueryCase& c = GetParam();
    const SearchIndex index = SearchIndex::build(root);
    const auto results = index.search(c.query, c.currentForum, 20);
    // Stops here when too few results come back: front() below needs at least one, and each case
    // lists at least one row. Further results after the expected rows are allowed.
    ASSERT_GE(results.size(), std::size_t(c.firstRows.size())) << rows(results).join(", ").toStdString();
    EXPECT_EQ(rows(results).mid(0, c.firstRows.size()), c.firstRows);
    EXPECT_EQ(results.front().rank, c.firstRank);
}

INSTANTIATE_TEST_SUITE_P(
    Store, QueryTable,
    ::testing::Values(
        QueryCase{"accents ignored", "regles", "Aide", {"Aide/Règles du forum"}, Rank::NamePrefix},
        QueryCase{"letter case ignored", "RÈGLES DU", "Jeux", {"Aide/Règles du forum"}, Rank::NamePrefix},
        QueryCase{"accented capital", "eleve", "Jeux", {"Aide/Élève"}, Rank::NamePrefix},
        QueryCase{"current forum first, then a speech's sub-categories",
                  "bien",
                  "Jeux",
                  {"Jeux/Bienvenue", "Aide/Bienvenue › court", "Aide/Bienvenue › long"},
                  Rank::NamePrefix},
        QueryCase{"the other forum first when it is the current one",
                  "BIEN",
                  "Aide",
                  {"Aide/Bienvenue › court", "Aide/Bienvenue › long", "Jeux/Bienvenue"},
                  Rank::NamePrefix},
        QueryCase{
            "a sub-category by its own name", "court", "Jeux", {"Aide/Bienvenue › court"}, Rank::NameWords},
        QueryCase{"speech and sub-category in one query",
                  "bienvenue long",
                  "Jeux",
                  {"Aide/Bienvenue › long"},
                  Rank::NamePrefix},
        QueryCase{"words of the name in any order",
                  "forum regles",
                  "Jeux",
                  {"Aide/Règles du forum"},
                  Rank::NameWords},
        QueryCase{"inside a word of the name",
                  "venue",
                  "Aide",
                  {"Aide/Bienvenue › court", "Aide/Bienvenue › long", "Jeux/Bienvenue"},
                  Rank::NameSubstring},
        QueryCase{"text in Windows-1252", "moderation", "Jeux", {"Aide/Règles du forum"}, Rank::Text},
        QueryCase{"text in UTF-16, typographic apostrophe", "l'aide", "Jeux", {"Aide/Élève"}, Rank::Text},
        QueryCase{"more matched words first",
                  "pseudo tournoi",
                  "Aide",
                  {"Jeux/Tournoi", "Aide/Bienvenue › long"},
                  Rank::Text},
        QueryCase{"current forum before a newer text",
                  "pseudo",
                  "Aide",
                  {"Aide/Bienvenue › long", "Jeux/Tournoi"},
                  Rank::Text},
        QueryCase{"newer text first within a forum",
                  "de",
                  "Aide",
                  {"Aide/Élève", "Aide/Règles du forum"},
                  Rank::Text},
        QueryCase{"Greek name, accents ignored", "ΚΑΛΗΜΕΡΑ", "Aide", {"Jeux/Καλημέρα"}, Rank::NamePrefix},
        QueryCase{"Greek text, accents ignored", "καλως", "Aide", {"Jeux/Καλημέρα"}, Rank::Text},
        QueryCase{"decomposed name and text", "café", "Aide", {QString("Jeux/Cafe\u0301")}, Rank::NamePrefix},
        QueryCase{"decomposed text", "pause cafe", "Aide", {QString("Jeux/Cafe\u0301")}, Rank::Text}),
    [](const auto& info) { return std::to_string(info.index); });

class SearchIndexTest : public PickerStore {};

TEST_F(SearchIndexTest, ListsWhatTheWindowListsAndNothingElse) {
    const SearchIndex index = SearchIndex::build(root);
    // 4 texts of Aide (Cassé unreadable, Bienvenue's own text hidden behind its sub-categories), 4 of
    // Jeux; not the store root's file, not the nested folder's.
    EXPECT_EQ(index.size(), 8u);
    EXPECT_TRUE(index.search("lisez", "Aide", 10).empty());
    EXPECT_TRUE(index.search("imbrique", "Aide", 10).empty());
    EXPECT_TRUE(index.search("zzz", "Aide", 10).empty());
    EXPECT_TRUE(index.search("   ", "Aide", 10).empty());
}

TEST_F(SearchIndexTest, UnreadableFileIsSkippedAndCounted) {
    const SearchIndex index = SearchIndex::build(root);
    EXPECT_EQ(index.unreadable().size(), 1);
    EXPECT_EQ(QDir::fromNativeSeparators(*index.unreadable().begin()), path("Aide/Cassé.txt"));
    EXPECT_TRUE(index.search("casse", "Aide", 10).empty());
    EXPECT_EQ(rows(index.search("regles", "Aide", 1)), QStringList{"Aide/Règles du forum"});
}

#ifndef Q_OS_WIN
// Another program (a sync tool delivering links) renames a FIFO and a link to /dev/zero over two texts
// the index holds: reading them again, and building the index again, end at once and pass both over.
TEST_F(SearchIndexTest, FifoAndDeviceRenamedOverTextsAreSkippedAtOnce) {
    SearchIndex index = SearchIndex::build(root);
    ASSERT_EQ(index.size(), 8u);
    ASSERT_TRUE(testplatform::makeFifo(path("Aide/fifo")));
    ASSERT_EQ(std::rename(QFile::encodeName(path("Aide/fifo")),
                          QFile::encodeName(path("Aide/Règles du forum.txt"))),
              0);
    ASSERT_TRUE(QFile::link("/dev/zero", path("Jeux/zero")));
    ASSERT_EQ(std::rename(QFile::encodeName(path("Jeux/zero")), QFile::encodeName(path("Jeux/Tournoi.txt"))),
              0);
    const Watchdog watchdog("reading a FIFO and a link to /dev/zero in the store");
    index.refreshFile(path("Aide/Règles du forum.txt"));
    index.refreshFile(path("Jeux/Tournoi.txt"));
    EXPECT_EQ(index.size(), 6u); // both dropped, nothing waited on
    // Listed again, neither is a text any more: the other six are there.
    const SearchIndex again = SearchIndex::build(root);
    EXPECT_EQ(again.size(), 6u);
    EXPECT_EQ(rows(again.search("eleve", "Aide", 1)), QStringList{"Aide/Élève"});
}
#endif

TEST_F(SearchIndexTest, ResultCarriesTheTextItCameFrom) {
    const SearchIndex index = SearchIndex::build(root);
    const auto results = index.search("court", "Aide", 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].speech, "Bienvenue");
    EXPECT_EQ(results[0].subcat, "court");
    EXPECT_EQ(QDir::fromNativeSeparators(results[0].path), path("Aide/Bienvenue.court"));
    EXPECT_TRUE(index.search("tournoi", "Aide", 1).front().subcat.isNull());
}

// The window shows a speech with sub-categories only through them: its own ".txt" file keeps an old text
// that Enter must never copy. Once the last sub-category goes, the speech's own text is a result again.
TEST_F(SearchIndexTest, SpeechWithSubcategoriesIsFoundOnlyThroughThem) {
    SearchIndex index = SearchIndex::build(root);
    EXPECT_EQ(rows(index.search("bienvenue", "Aide", 10)),
              (QStringList{"Aide/Bienvenue › court", "Aide/Bienvenue › long", "Jeux/Bienvenue"}));
    EXPECT_TRUE(index.search("lire", "Aide", 10).empty()); // words of the hidden text

    ASSERT_TRUE(QFile::remove(path("Aide/Bienvenue.court")));
    ASSERT_TRUE(QFile::remove(path("Aide/Bienvenue.long")));
    EXPECT_TRUE(index.refreshForum("Aide"));
    EXPECT_EQ(rows(index.search("lire", "Aide", 10)), QStringList{"Aide/Bienvenue"});

    // A new sub-category, reported by its path as the window's "+" reports it, hides it again.
    store::writeTextFile(path("Aide/Bienvenue.neuf"), "Salut !", store::TextEncoding::Utf8);
    index.refreshFile(path("Aide/Bienvenue.neuf"));
    EXPECT_EQ(rows(index.search("bienvenue", "Aide", 10)),
              (QStringList{"Aide/Bienvenue › neuf", "Jeux/Bienvenue"}));
}

TEST_F(SearchIndexTest, ExcerptShowsTheOriginalTextAroundTheFirstMatch) {
    const SearchIndex index = SearchIndex::build(root);
    const Result r = index.search("moderation", "Aide", 1).front();
    // Line breaks and blank runs become single spaces; the match is found in the original spelling.
    EXPECT_EQ(r.excerpt, "Pas de publicité. Respectez la modération et les autres.");
    // The query has no accent but the excerpt keeps it, so the marked range has to count in the
    // excerpt's own spelling.
    EXPECT_EQ(r.excerpt.mid(r.excerptMatchStart, r.excerptMatchLength), "modération");

    // After a dropped combining mark, folded and original positions differ by one.
    const Result decomposed = index.search("heures", "Aide", 1).front();
    // In this text, "Pause café à dix heures.", the word starts at 17 once folded and at 18 in the
    // original, where the accent is a character of its own. Using 17 unmapped would mark a blank
    // and "heure".
    EXPECT_EQ(decomposed.excerpt.mid(decomposed.excerptMatchStart, decomposed.excerptMatchLength), "heures");

    // A name match with no word in the text shows the text's beginning, nothing marked.
    const Result byName = index.search("tournoi", "Aide", 1).front();
    EXPECT_TRUE(byName.excerpt.startsWith("Inscriptions au tournoi"));
    // The word also stands in the text, at position 16, and is marked there; that is close enough
    // to the start for the excerpt to begin with the text's first word.
    EXPECT_EQ(byName.excerpt.mid(byName.excerptMatchStart, byName.excerptMatchLength), "tournoi");
}

// The excerpt is read from the file when shown: one shortened since the index read it must not be cut
// at the old match's place, and one gone still leaves its row.
TEST_F(SearchIndexTest, ExcerptOfAFileChangedOrGoneSinceItWasRead) {
    const SearchIndex index = SearchIndex::build(root);
    utf8("Aide/Règles du forum.txt", "Court.", 50);
    const Result changed = index.search("moderation", "Aide", 1).front();
    EXPECT_EQ(changed.speech, "Règles du forum");
    EXPECT_EQ(changed.excerpt, "Court.");
    EXPECT_EQ(changed.excerptMatchStart, -1);

    ASSERT_TRUE(QFile::remove(path("Jeux/Tournoi.txt")));
    const Result gone = index.search("inscriptions", "Aide", 1).front();
    EXPECT_EQ(gone.speech, "Tournoi");
    EXPECT_TRUE(gone.excerpt.isEmpty());
    EXPECT_EQ(gone.excerptMatchStart, -1);
}

TEST_F(SearchIndexTest, LimitKeepsTheBestAndCountsAll) {
    const SearchIndex index = SearchIndex::build(root);
    std::size_t total = 0;
    const auto results = index.search("bien", "Jeux", 2, &total);
    EXPECT_EQ(rows(results), (QStringList{"Jeux/Bienvenue", "Aide/Bienvenue › court"}));
    EXPECT_EQ(total, 3u); // the three Bienvenue texts; no other text holds "bien"
}

TEST_F(SearchIndexTest, RefreshFileTakesASaveIn) {
    SearchIndex index = SearchIndex::build(root);
    store::writeTextFile(path("Jeux/Tournoi.txt"), "Finale samedi soir.", store::TextEncoding::Utf8);
    index.refreshFile(path("Jeux/Tournoi.txt"));
    EXPECT_EQ(rows(index.search("finale", "Aide", 5)), QStringList{"Jeux/Tournoi"});
    EXPECT_TRUE(index.search("inscriptions", "Aide", 5).empty());
    EXPECT_EQ(index.size(), 8u);
}

TEST_F(SearchIndexTest, RefreshOfAnUnknownFileListsItsForumAgain) {
    SearchIndex index = SearchIndex::build(root);
    store::writeTextFile(path("Aide/Bienvenue.formel"), "Madame, Monsieur,", store::TextEncoding::Utf8);
    index.refreshFile(path("Aide/Bienvenue.formel"));
    EXPECT_EQ(rows(index.search("formel", "Aide", 5)), QStringList{"Aide/Bienvenue › formel"});

    // A rename: the old name is gone from the folder, the new one is there.
    ASSERT_TRUE(QFile::rename(path("Aide/Bienvenue.formel"), path("Aide/Bienvenue.poli")));
    index.refreshForum("Aide");
    EXPECT_TRUE(index.search("formel", "Aide", 5).empty());
    EXPECT_EQ(rows(index.search("poli", "Aide", 5)), QStringList{"Aide/Bienvenue › poli"});
    EXPECT_EQ(index.size(), 9u);
}

TEST_F(SearchIndexTest, RefreshForumDropsRemovedTextsAndKeepsTheOthers) {
    SearchIndex index = SearchIndex::build(root);
    ASSERT_TRUE(QFile::remove(path("Aide/Bienvenue.court")));
    index.refreshForum("Aide");
    EXPECT_EQ(index.size(), 7u);
    EXPECT_TRUE(index.search("court", "Aide", 5).empty());
    EXPECT_EQ(rows(index.search("regles", "Aide", 1)), QStringList{"Aide/Règles du forum"});
    EXPECT_EQ(rows(index.search("tournoi", "Aide", 1)), QStringList{"Jeux/Tournoi"});
}

TEST_F(SearchIndexTest, RefreshForumRereadsOnlyWhatChanged) {
    SearchIndex index = SearchIndex::build(root);
    EXPECT_FALSE(index.refreshForum("Aide")); // nothing changed on disk
    store::writeTextFile(path("Aide/Élève.txt"), "Salut et bon tournoi.", store::TextEncoding::Utf8);
    ASSERT_TRUE(QFile::remove(path("Aide/Bienvenue.court")));
    EXPECT_TRUE(index.refreshForum("Aide"));
    EXPECT_EQ(index.size(), 7u);
    EXPECT_EQ(rows(index.search("salut", "Aide", 5)), QStringList{"Aide/Élève"});
    EXPECT_EQ(rows(index.search("tournoi", "Aide", 5)), (QStringList{"Jeux/Tournoi", "Aide/Élève"}));
    EXPECT_FALSE(index.refreshForum("Aide"));

    // The documents moved; a save in the other forum still finds its own.
    store::writeTextFile(path("Jeux/Tournoi.txt"), "Finale samedi soir.", store::TextEncoding::Utf8);
    index.refreshFile(path("Jeux/Tournoi.txt"));
    EXPECT_EQ(rows(index.search("finale", "Aide", 5)), QStringList{"Jeux/Tournoi"});
    EXPECT_EQ(index.size(), 7u);
}

} // namespace

namespace {

// An index is built on one thread and moved to the one that searches it: what its searches read must move
// with it, even for a store of one short name.
TEST(SearchIndexMove, AMovedIndexFindsWhatItFoundBefore) {
    // A name as short as "Ok" matters: std::string commonly keeps short contents inside the
    // object, so a view into them would dangle after a move, while a long string's heap buffer
    // would move along and hide it.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Aide"));
    QFile f(dir.filePath("Aide/Ok.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("merci");
    // QFile buffers its writes; without the close the index might read an empty file.
    f.close();
    SearchIndex built = SearchIndex::build(dir.path() + "/");
    ASSERT_EQ(rows(built.search("ok", "Aide", 5)), QStringList{"Aide/Ok"});
    const SearchIndex moved = std::move(built);
    EXPECT_EQ(rows(moved.search("ok", "Aide", 5)), QStringList{"Aide/Ok"});
    EXPECT_EQ(rows(moved.search("merci", "Aide", 5)), QStringList{"Aide/Ok"});
    // Move assignment is a separate path from move construction, here onto an index that was
    // empty.
    SearchIndex assigned;
    assigned = SearchIndex::build(dir.path() + "/");
    EXPECT_EQ(rows(assigned.search("ok", "Aide", 5)), QStringList{"Aide/Ok"});
}

} // namespace

namespace {

// A query answered a slice at a time gives what the whole search gives, whatever the steps: over more
// texts than one slice holds, with more matches than are kept between two steps.
TEST_F(SearchIndexTest, QueryInStepsGivesTheWholeSearchsResults) {
    std::size_t smallTotal = 0;
    const std::vector<Result> small = SearchIndex::build(root).search("bienvenue", "Aide", 30, &smallTotal);
    for (int k = 0; k < 12000; ++k)
        write(QStringLiteral("Masse/Réponse %1.txt").arg(k),
              QStringLiteral("bienvenue numéro %1").arg(k).toUtf8());
    const SearchIndex index = SearchIndex::build(root);
    for (const QString& query :
         {QStringLiteral("bienvenue"), QStringLiteral("réponse 11"), QStringLiteral("zzz")}) {
        std::size_t wholeTotal = 0;
        const std::vector<Result> whole = index.search(query, "Aide", 30, &wholeTotal);
        SearchIndex::Search steps(index, query, "Aide", 30);
        int count = 0;
        while (!steps.step(1))
            ++count;
        std::size_t total = 0;
        const std::vector<Result> stepped = steps.results(&total);
        EXPECT_GT(count, 1) << query.toStdString();
        EXPECT_EQ(rows(stepped), rows(whole)) << query.toStdString();
        EXPECT_EQ(total, wholeTotal) << query.toStdString();
    }
    // The 12,000 new texts hold the word in their text only: the names that hold it still come first.
    std::size_t total = 0;
    const std::vector<Result> found = index.search("bienvenue", "Aide", 30, &total);
    EXPECT_EQ(total, smallTotal + 12000);
    const auto byName =
        std::count_if(small.begin(), small.end(), [](const Result& r) { return r.rank != Rank::Text; });
    ASSERT_GT(byName, 0);
    EXPECT_EQ(rows(found).mid(0, byName), rows(small).mid(0, byName));
}

} // namespace

namespace {

struct TypoCase {
    const char* query;
    QStringList firstRows; // empty: nothing found
    Rank rank = Rank::Typo;
};

class TypoTable : public PickerStore, public ::testing::WithParamInterface<TypoCase> {};

TEST_P(TypoTable, LongWordsForgiveOneTypoInNames) {
    const TypoCase& c = GetParam();
    const SearchIndex index = SearchIndex::build(root);
    const auto results = index.search(c.query, "Aide", 10);
    EXPECT_EQ(rows(results).mid(0, c.firstRows.size()), c.firstRows) << c.query;
    if (c.firstRows.isEmpty())
        EXPECT_TRUE(results.empty()) << rows(results).join(", ").toStdString();
    else
        EXPECT_EQ(results.front().rank, c.rank) << c.query;
}

INSTANTIATE_TEST_SUITE_P(
    Store, TypoTable,
    ::testing::Values(TypoCase{"bienvneue",
                               {"Aide/Bienvenue › court", "Aide/Bienvenue › long", "Jeux/Bienvenue"}},
                      TypoCase{"tournio", {"Jeux/Tournoi"}},        // two letters swapped
                      TypoCase{"tounoi", {"Jeux/Tournoi"}},         // one dropped
                      TypoCase{"tourrnoi", {"Jeux/Tournoi"}},       // one added
                      TypoCase{"tourmoi", {"Jeux/Tournoi"}},        // one changed
                      TypoCase{"REGLSE", {"Aide/Règles du forum"}}, // letter case and accents still ignored
                      TypoCase{"bienvnue court", {"Aide/Bienvenue › court"}, Rank::Text}, // "court" as typed
                      TypoCase{"elve", {"Aide/Élève"}},                        // four letters are enough
                      TypoCase{"tournoi", {"Jeux/Tournoi"}, Rank::NamePrefix}, // found as typed: no typo pass
                      TypoCase{"tuornio", {}},                                 // two edits
                      TypoCase{"bienvneeu", {}},                               // two edits
                      TypoCase{"cafxx", {}}),                                  // two edits from "cafe"
    [](const auto& info) { return std::to_string(info.index); });

} // namespace
