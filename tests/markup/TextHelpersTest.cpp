/*
 * Pins down the two marker helpers on narrow and UTF-16 views alike: both match exactly, letter
 * case included, and both scan from the left. Inputs with nothing to find give 0 or an empty
 * result rather than an error.
 */
#include "markup/TextHelpers.h"

#include <gtest/gtest.h>

using markup::CountOccurrences;
using markup::TextBetween;

TEST(CountOccurrences, CountsLeftToRightWithoutOverlapAndExactly) {
    EXPECT_EQ(CountOccurrences(std::string_view("aaaa"), "aa"), 2u);
    EXPECT_EQ(CountOccurrences(std::string_view("aaa"), "aa"), 1u);
    EXPECT_EQ(CountOccurrences(std::string_view("[b][B][b]"), "[b]"), 2u);
    EXPECT_EQ(CountOccurrences(std::string_view(""), "a"), 0u);
    EXPECT_EQ(CountOccurrences(std::string_view("abc"), ""), 0u);
    EXPECT_EQ(CountOccurrences(std::u16string_view(u"€x€"), u"€"), 2u);
}

TEST(TextBetween, TakesTheFirstStartAndTheFirstEndAfterIt) {
    EXPECT_EQ(TextBetween(std::string_view("] [url=a] [url=b]"), "[url=", "]"), "a");
    EXPECT_EQ(TextBetween(std::string_view("[url=]"), "[url=", "]"), "");
    // Without an end marker the result is empty, not the rest of the text, so a caller cannot tell
    // this from "[url=]".
    EXPECT_EQ(TextBetween(std::string_view("[url=abc"), "[url=", "]"), "");
    EXPECT_EQ(TextBetween(std::string_view("[URL=a]"), "[url=", "]"), "");
    // The end marker is searched behind the start marker, never inside it.
    EXPECT_EQ(TextBetween(std::string_view("[a[a]"), "[a", "a"), "[");
    EXPECT_EQ(TextBetween(std::u16string_view(u"[quote=Zoé]"), u"[quote=", u"]"), u"Zoé");
}
