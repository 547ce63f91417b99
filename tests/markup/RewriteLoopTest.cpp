/*
 * Compares the loops that rewrite tags holding a value with slow versions written here.
 * RewriteLoop and SweepTagLoop must give the page of literalLoop, which searches the whole page
 * anew in each run and may meet its own earlier output. RewriteEachTag must give that of
 * literalEachTag, which sets finished text aside and never looks at it again. In both references
 * the number of runs is the count of exact markers before the first run, so a replacement that
 * creates markers cannot make them endless.
 */
#include "markup/RewriteLoop.h"
#include "markup/ReplaceText.h"
#include "markup/TagSweep.h"
#include "markup/TextHelpers.h"

#include <gtest/gtest.h>

#include <random>

using namespace markup;

namespace {

// The loop as whole-page passes: count once, then each run searches and replaces over the whole page.
std::string literalLoop(std::string page, std::string_view marker, std::string_view end,
                        const std::function<std::string(std::string_view)>& make) {
    const std::size_t runs = CountOccurrences(page, marker);
    for (std::size_t run = 0; run < runs; ++run) {
        // The value is read at an exact marker, but the next line replaces the leftmost occurrence
        // ignoring case. In "[URL=a][url=a]" it is read from the second tag and the first one is
        // replaced. A faster loop has to keep this difference.
        const std::string x = TextBetween(page, marker, end);
        page = ReplaceText(page, std::string(marker) + x + std::string(end), make(x), IgnoreCase);
    }
    return page;
}

// One kind of rewrite: make receives the text between marker and end, and its result replaces
// marker, value and end together.
struct Loop {
    std::string_view marker, end;
    std::function<std::string(std::string_view)> make;
};

TEST(RewriteLoop, AgreesWithWholePagePassesOnRandomPages) {
    // The last three can bring the marker into being again. Turning "[aax]a" into "a[aa" does so
    // with the letter that follows, and taking "[a]" out of "[[a]a" leaves "[a". The "[A" in the
    // other one is passed over by the exact search but may be hit by the replacement.
    const Loop loops[] = {
        {"[url=", "]", [](std::string_view u) { return std::string("<a href=\"").append(u).append("\">"); }},
        {"[url]", "[/url]",
         [](std::string_view u) { return std::string("<").append(u).append(">").append(u); }},
        {"[#", "]", [](std::string_view x) { return std::string("[color=#").append(x).append("]"); }},
        {"[/#", "]", [](std::string_view) { return std::string("[/color]"); }},
        {"[quote=\"", "\"]", [](std::string_view a) { return std::string("Q(").append(a).append(")"); }},
        // Replacements that rebuild the marker, before and after the replaced stretch.
        {"[aa", "]", [](std::string_view) { return std::string("a[a"); }},
        {"[a", "]", [](std::string_view x) { return std::string("[[").append(x).append("[A"); }},
        {"[a", "]", [](std::string_view) { return std::string(""); }},
    };
    const std::string_view pieces[] = {
        "[url=", "[URL=", "[Url=",     "]",         "\"]", "[url]", "[/url]", "[/URL]", "a",  "A",  "x", " ",
        "[#",    "[/#",   "[quote=\"", "[QUOTE=\"", "[aa", "[a",    "[A",     "[",      "\"", "ff", "FF"};
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        std::string page;
        const std::size_t count = rng() % 40;
        for (std::size_t i = 0; i < count; ++i)
            page += pieces[rng() % std::size(pieces)];
        // Each page goes to all the loops, also to those whose marker it lacks; these make no run
        // and must return it unchanged.
        for (const Loop& loop : loops)
            ASSERT_EQ(RewriteLoop(page, loop.marker, loop.end, loop.make),
                      literalLoop(page, loop.marker, loop.end, loop.make))
                << "page " << page << " marker " << loop.marker;
    }
}

TEST(RewriteLoop, LongPagesGrowAndShrinkCorrectly) {
    // Every seventh tag is in capitals, which leaves 2571 exact markers out of 3000. The numbers
    // are all different, so no lower-case value ever matches a tag in capitals and those stay as
    // typed.
    std::string page;
    for (int i = 0; i < 3000; ++i)
        page += (i % 7 ? "[url=" : "[URL=") + std::to_string(i) + "]text ";
    // Adds 300 characters per run, more than 770000 in all, so the result far outgrows the page it
    // started from.
    const auto longer = [](std::string_view u) { return std::string(300, '<') + std::string(u); };
    EXPECT_EQ(RewriteLoop(page, "[url=", "]", longer), literalLoop(page, "[url=", "]", longer));
    const auto shorter = [](std::string_view) { return std::string(); };
    EXPECT_EQ(RewriteLoop(page, "[url=", "]", shorter), literalLoop(page, "[url=", "]", shorter));
}

// Each run rebuilds the marker just before the previous match, walking back to the page's start.
TEST(RewriteLoop, MarkersRebuiltBehindTheMatchAreFound) {
    std::string page;
    for (int i = 0; i < 50; ++i)
        page += "[a";
    // Replacing "[aa]" by "a" joins the "[a" before it and the "]" after it into a new "[aa]",
    // fifty times over. The fifty tags added below raise the count to 51 runs, just enough for the
    // first match and the fifty rebuilt ones.
    page += "[aa]" + std::string(50, ']');
    for (int i = 0; i < 50; ++i)
        page += " [aa";
    const auto shrink = [](std::string_view) { return std::string("a"); };
    const std::string expected = literalLoop(page, "[aa", "]", shrink);
    // Makes sure that the reference itself walked back to the page's start: one "a" is left of the
    // nest, and the added tags are untouched.
    EXPECT_EQ(expected.substr(0, 4), "a [a");
    EXPECT_EQ(RewriteLoop(page, "[aa", "]", shrink), expected);
}

// The shape of replacement used in both tests of SweepTagLoop: the value once, between two fixed
// texts.
std::string wrapped(std::string_view before, std::string_view value, std::string_view after) {
    return std::string(before).append(value).append(after);
}

// Loops whose replacement wraps the value, on pages of tags in mixed letters, nested, quoted and broken:
// the one-walk sweep makes most of them, and gives way to the plain loop where it cannot.
TEST(RewriteLoop, SweptLoopsAgreeWithWholePagePasses) {
    // The first two markers overlap, so a quoted colour is read by one loop with its quotes and by
    // the other without. The "[#" and quote replacements contain their own end mark, where a later
    // search could stop too early.
    const Loop loops[] = {
        {"[color=", "]", [](std::string_view x) { return wrapped("<s c:", x, "\">"); }},
        {"[color=\"", "\"]", [](std::string_view x) { return wrapped("<s c:", x, "\">"); }},
        {"[#", "]", [](std::string_view x) { return wrapped("[color=#", x, "]"); }},
        {"[url=\"", "\"]", [](std::string_view x) { return wrapped("<a href=\"", x, "\">"); }},
        {"[quote=\"", "\"]", [](std::string_view x) { return wrapped("<q \"]x", x, "\"\">"); }},
    };
    const std::string_view pieces[] = {"[color=",   "[COLOR=",   "[Color=", "[color=\"", "[COLOR=\"", "]",
                                       "\"]",       "\"",        "x",       "X",         "[",         "[#",
                                       "[quote=\"", "[QUOTE=\"", "[url=\"", "[URL=\"",   "=",         "#"};
    std::mt19937 rng(3);
    std::size_t swept = 0;
    for (int round = 0; round < 6000; ++round) {
        std::string page;
        for (std::size_t i = 0, count = rng() % 25; i < count; ++i)
            page += pieces[rng() % std::size(pieces)];
        for (const Loop& loop : loops) {
            const std::size_t runs = CountOccurrences(page, loop.marker);
            // RewriteLoop's result does not tell which way it was made, so the sweep is run here
            // once more by itself. It counts only if no runs are left over.
            if (runs > 0 && SweepTagLoop(page, runs, loop.marker, loop.end, loop.make).runsLeft == 0)
                ++swept;
            ASSERT_EQ(RewriteLoop(page, loop.marker, loop.end, loop.make),
                      literalLoop(page, loop.marker, loop.end, loop.make))
                << "page " << page << " marker " << loop.marker;
        }
    }
    // There are at most 30000 pairs of page and loop, from 6000 rounds with five loops each.
    EXPECT_GT(swept, 6000u); // the sweep, not only the plain loop, made these pages
}

std::string times(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The shapes that made the plain loop quadratic are made by the sweep to the last run.
TEST(RewriteLoop, TheSweepMakesTagHeavyPagesToTheEnd) {
    const auto colour = [](std::string_view x) { return wrapped("<span style=\"color:", x, "\">"); };
    const auto link = [](std::string_view x) { return wrapped("<a href=\"", x, "\">"); };
    // With 300 openings followed by 300 brackets, the first value takes in the other 299 markers.
    // The replacement carries them back into the page, where the following runs find them one
    // after another.
    const struct {
        std::string page;
        Loop loop;
    } cases[] = {
        {"[COLOR=x]" + times("[color=y]a", 300), {"[color=", "]", colour}},
        {times("[COLOR=x][color=y]a", 300) + "[color=x]", {"[color=", "]", colour}},
        {"[Url=x]b[/url]" + times("[url=y]a[/url]", 300), {"[url=", "]", link}},
        {times("[color=", 300) + times("]", 300), {"[color=", "]", colour}},
        {times("[COLOR=[color=", 300) + times("]]", 300), {"[color=", "]", colour}},
        {times("[COLOR=[color=", 300) + times("]]", 300) + times("[color=x]", 300), {"[color=", "]", colour}},
        {times("[color=\"", 300) + times("\"]", 300), {"[color=\"", "\"]", colour}},
        {times("[url=\"", 300) + times("\"]", 300), {"[url=\"", "\"]", link}},
        {times("[#", 300) + times("]", 300),
         {"[#", "]", [](std::string_view x) { return wrapped("[color=#", x, "]"); }}},
    };
    for (const auto& c : cases) {
        const std::size_t runs = CountOccurrences(c.page, c.loop.marker);
        const SweepOutcome swept = SweepTagLoop(c.page, runs, c.loop.marker, c.loop.end, c.loop.make);
        // Only when no runs are left is the sweep's page the final one, which the next check needs
        // to compare it with the reference.
        EXPECT_EQ(swept.runsLeft, 0u) << c.page.substr(0, 40);
        EXPECT_EQ(swept.page, literalLoop(c.page, c.loop.marker, c.loop.end, c.loop.make))
            << c.page.substr(0, 40);
    }
}

// Each run on what follows the previous replacement only, searched the plain way.
std::string literalEachTag(std::string page, std::string_view marker, std::string_view end,
                           const std::function<std::string(std::string_view)>& make) {
    const std::size_t runs = CountOccurrences(page, marker);
    std::string done;
    for (std::size_t run = 0; run < runs; ++run) {
        const std::string x = TextBetween(page, marker, end);
        // The folded match is as long as this pattern, so its size also tells how much to cut from
        // the page.
        const std::string pattern = std::string(marker) + x + std::string(end);
        // Marks the leftmost folded occurrence, which is then cut out at the mark.
        const std::string marked = ReplaceText(page, pattern, std::string(1, '\x01'), IgnoreCase);
        // An unchanged page means that nothing matched, so further runs would not find anything
        // either.
        if (marked == page)
            break;
        // The test pages do not contain the character \x01, so its position is where the match
        // began.
        const std::size_t at = marked.find('\x01');
        // For "x[url]a[/url]y" the mark is at 1 and the pattern is 12 long: "x" and the
        // replacement go to done, and "y" is left for the next run.
        done += page.substr(0, at) + make(x);
        page.erase(0, at + pattern.size());
    }
    return done + page;
}

// Copies the value twice, so a marker inside it that was rewritten again would double the text
// each time.
const auto kLink = [](std::string_view u) { return std::string("<a \"").append(u).append("\">").append(u); };

TEST(RewriteEachTag, AgreesWithPlainRunsOnRandomPagesAndWithWholePagePassesOnWellFormedOnes) {
    const std::string_view pieces[] = {"[url]", "[/url]", "[URL]", "[Url]", "[/URL]",
                                       "a",     "b",      " ",     "[",     "]"};
    const std::string_view wellFormed[] = {"[url]a[/url]", "[url]b[/url]", "a", " ", "[", "]"};
    std::mt19937 rng(5);
    for (int round = 0; round < 3000; ++round) {
        // On page, tags can be unclosed or in mixed case, where whole-page passes may give
        // something else, so it is compared with literalEachTag. In tidy each tag is closed and
        // its value holds no marker, so literalLoop must agree too.
        std::string page, tidy;
        for (std::size_t i = 0, count = rng() % 30; i < count; ++i) {
            page += pieces[rng() % std::size(pieces)];
            tidy += wellFormed[rng() % std::size(wellFormed)];
        }
        ASSERT_EQ(RewriteEachTag(page, "[url]", "[/url]", kLink),
                  literalEachTag(page, "[url]", "[/url]", kLink))
            << "page " << page;
        ASSERT_EQ(RewriteEachTag(tidy, "[url]", "[/url]", kLink), literalLoop(tidy, "[url]", "[/url]", kLink))
            << "page " << tidy;
    }
}

// An unclosed tag before closed ones: its value holds the next tag, which the copies must not multiply.
TEST(RewriteEachTag, AValueHoldingTheMarkerIsCopiedOnce) {
    std::string page = "[url]a ";
    for (int i = 0; i < 30; ++i)
        page += "[url]b[/url] ";
    // There are 31 openings but 30 closings. The first value takes in the second opening, so 30
    // links come out and the last run has nothing left to replace.
    const std::string result = RewriteEachTag(page, "[url]", "[/url]", kLink);
    EXPECT_EQ(result.substr(0, 40), "<a \"a [url]b\">a [url]b <a \"b\">b <a \"b\">b");
    EXPECT_LT(result.size(), 2 * page.size());
}

TEST(FindFolded, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(FindFolded("x [URL=a", "[url=", 0), 2u);
    // Starting at 3 skips the tag at 2, and the result is still counted from the beginning of the
    // text.
    EXPECT_EQ(FindFolded("x [URL=a [url=", "[url=", 3), 9u);
    EXPECT_EQ(FindFolded("\xC9T\xC9", "\xE9t\xE9", 0), std::string_view::npos);
    // The pattern's letters are folded as well, not only those of the text.
    EXPECT_EQ(FindFolded("abc", "BC", 0), 1u);
    // A pattern longer than the text is simply not found.
    EXPECT_EQ(FindFolded("ab", "abc", 0), std::string_view::npos);
}

} // namespace
