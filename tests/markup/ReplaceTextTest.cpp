/*
 * Checks ReplaceText on 8-bit and 16-bit texts, first with fixed cases and then against
 * reference(), a naive search that spells out the rules. The options are two bits: 1 replaces all
 * occurrences instead of the first, and 2 ignores the case of ASCII letters. Short random texts
 * over small alphabets bring up overlaps and near misses with all four option values. Long texts
 * do the same for scanning in pieces, where the result must not show the seams.
 */
#include "markup/ReplaceText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using markup::ReplaceText;

namespace {

struct Case {
    const char* text;
    const char* pattern;
    const char* replacement;
    // With "x.X.x" and the pattern "X", option 2 replaces the first x whatever its case and gives
    // "y.X.x", while option 0 wants the exact letter and gives "x.y.x".
    unsigned options;
    const char* expected;
};

class ReplaceTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(ReplaceTextCases, BothWidthsGiveTheExpectedText) {
    const Case& c = GetParam();
    EXPECT_EQ(ReplaceText(std::string(c.text), c.pattern, c.replacement, c.options), c.expected);

    // Widens char by char, which is right for ASCII only: where char is signed, a byte such as
    // 0xE9 would turn into 0xFFE9. Accents are therefore tested separately, below the table.
    auto widen = [](std::string_view s) { return std::u16string(s.begin(), s.end()); };
    EXPECT_EQ(ReplaceText(widen(c.text), widen(c.pattern), widen(c.replacement), c.options),
              widen(c.expected));
}

// Matches do not overlap, so "aa" in "aaa" gives "ba". What was put in is not searched again: "a"
// to "aa" in "ab" stops at "aab". In "abcabcabd" the pattern "cabd" fails at index 2 after three
// equal letters, and the search must still find the match at index 5. An empty pattern leaves the
// text unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceTextCases,
    ::testing::Values(Case{"", "a", "b", 1, ""}, Case{"abc", "", "x", 3, "abc"},
                      Case{"ab", "abc", "x", 3, "ab"}, Case{"aaaa", "aa", "b", 1, "bb"},
                      Case{"aaa", "aa", "b", 1, "ba"}, Case{"[B]x[b]", "[b]", "<b>", 3, "<b>x<b>"},
                      Case{"[B]x[b]", "[b]", "<b>", 1, "[B]x<b>"}, Case{"x.X.x", "X", "y", 2, "y.X.x"},
                      Case{"x.X.x", "X", "y", 0, "x.y.x"}, Case{"hello world", "o", "0", 1, "hell0 w0rld"},
                      Case{"a-b-c", "-", "", 1, "abc"}, Case{"ab", "a", "aa", 1, "aab"},
                      Case{"abab", "ab", "abab", 3, "abababab"},
                      Case{"[URL=x]", "[url", "[url", 1, "[URL=x]"}, Case{"[Url=x]", "[URL", "<", 3, "<=x]"},
                      // "@" (64) and "[" (91) sit just outside A-Z and must not fold.
                      Case{"@[`{", "`{", "!", 3, "@[!"}, Case{"xabcabd", "abd", "!", 1, "xabc!"},
                      Case{"abcabcabd", "cabd", "-", 3, "abcab-"}, Case{"same", "same", "", 1, ""}));

// Accented letters stay distinct under the fold: the 8-bit page in Windows-1252 and the 16-bit editor text.
TEST(ReplaceText, FoldsOnlyAsciiLetters) {
    // In Windows-1252 the bytes 0xC9 and 0xE9 are 32 apart, just like "A" and "a", so a fold that
    // does not check the range first would join them.
    EXPECT_EQ(ReplaceText(std::string("\xC9t\xE9"), "\xE9t\xE9", "x", 3), "\xC9t\xE9");
    EXPECT_EQ(ReplaceText(std::u16string(u"Été"), u"été", u"x", 3), u"Été");
    EXPECT_EQ(ReplaceText(std::u16string(u"ŒUVRE œuvre"), u"œuvre", u"x", 3), u"ŒUVRE x");
}

TEST(ReplaceText, SearchesCharactersAboveTwoHundredFiftyFive) {
    EXPECT_EQ(ReplaceText(std::u16string(u"10€ et 20€"), u"€", u" euros", 1), u"10 euros et 20 euros");
    // 0x0141 and 0x0241 share their low byte with "A" (0x41): they must never be taken for it.
    EXPECT_EQ(ReplaceText(std::u16string(u"\u0141\u0241A"), u"a", u"-", 3), u"\u0141\u0241-");
    EXPECT_EQ(ReplaceText(std::u16string(u"x€ab€ab"), u"€ab", u"!", 3), u"x!!");
}

// The plain left-to-right search that ReplaceText must agree with.
template <class CharT>
std::basic_string<CharT> reference(const std::basic_string<CharT>& text,
                                   const std::basic_string<CharT>& pattern,
                                   const std::basic_string<CharT>& replacement, unsigned options) {
    // Goes through the unsigned type first, because a signed char above 127 would be negative.
    // Only a to z move, down by 32, so 97 becomes 65.
    auto fold = [&](CharT c) {
        const auto u = static_cast<std::make_unsigned_t<CharT>>(c);
        return (options & 2) && u >= 'a' && u <= 'z' ? static_cast<unsigned>(u - 32)
                                                     : static_cast<unsigned>(u);
    };
    // With option 1 an empty pattern would match again and again without moving i, and the loop
    // below would not end.
    if (pattern.empty())
        return text;
    std::basic_string<CharT> out;
    std::size_t i = 0;
    bool replaced = false;
    while (i < text.size()) {
        // The length check keeps text[i + k] inside the text. After the first replacement, only
        // option 1 allows another match.
        bool match = i + pattern.size() <= text.size() && (!replaced || (options & 1));
        for (std::size_t k = 0; match && k < pattern.size(); ++k)
            match = fold(text[i + k]) == fold(pattern[k]);
        if (match) {
            out += replacement;
            // Steps over the whole match, which is what keeps matches from overlapping.
            i += pattern.size();
            replaced = true;
        } else {
            out += text[i++];
        }
    }
    return out;
}

template <class CharT> void crossCheck(const std::vector<unsigned>& alphabet, std::uint32_t seed) {
    // The seed fixes the generator, but how uniform_int_distribution maps its numbers is left to
    // the standard library, so the same round can hold a different text with another library.
    std::mt19937 rng(seed);
    auto randomText = [&](std::size_t maxLength) {
        // Both bounds are included, so empty texts, patterns and replacements occur as well.
        std::basic_string<CharT> s(std::uniform_int_distribution<std::size_t>(0, maxLength)(rng), CharT{});
        for (auto& c : s)
            c = static_cast<CharT>(
                alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)]);
        return s;
    };
    for (int round = 0; round < 4000; ++round) {
        const auto text = randomText(40);
        auto pattern = randomText(5);
        // Patterns taken from the text itself make matches frequent.
        if (round % 2 && !text.empty()) {
            const std::size_t at = rng() % text.size();
            // Asks for 1 to 6 characters; near the end of the text substr returns fewer, but at
            // least one.
            pattern = text.substr(at, 1 + rng() % 6);
        }
        const auto replacement = randomText(4);
        for (unsigned options = 0; options < 4; ++options) {
            const auto got = ReplaceText(text, pattern, replacement, options);
            ASSERT_EQ(got, reference(text, pattern, replacement, options))
                << "round " << round << " options " << options;
        }
    }
}

TEST(ReplaceText, AgreesWithAPlainSearchOnRandomText) {
    // Letters of both cases, their neighbours outside A-Z/a-z, accents, and 16-bit characters whose low byte
    // equals a letter or a bracket.
    crossCheck<char>({'a', 'A', 'b', 'B', 'z', 'Z', '@', '[', '`', '{', 0xE9, 0xC9, 0xFF, 0x80}, 1);
    crossCheck<char16_t>(
        {'a', 'A', 'b', 'B', 'z', 'Z', '[', 0xE9, 0x20AC, 0x0141, 0x0161, 0x015B, 0x0100, 0xFFFF}, 2);
}

// Long texts are scanned in pieces side by side; the result must not depend on where the pieces meet, also
// when occurrences overlap a piece's start ("aa" in runs of "a") or when one pattern fills the text.
TEST(ReplaceText, LongTextsAgreeWithAPlainSearch) {
    std::mt19937 rng(3);
    const std::string alphabets[] = {"ab", "aab[]", "abcdefghijklmnopqrstuvwxyz[]/ ", "aA"};
    const std::string patterns[] = {"aa", "a", "ab", "[b]", "aba", "abababab", "A", "[/b]x[b]"};
    for (int round = 0; round < 120; ++round) {
        const std::string& alphabet = alphabets[round % std::size(alphabets)];
        // Lengths run from 16384 to 66383, so that the seams fall at many different places.
        std::string text(16384 + rng() % 50000, ' ');
        for (char& c : text)
            c = alphabet[rng() % alphabet.size()];
        const std::string& pattern = patterns[rng() % std::size(patterns)];
        // Zero to four "#", a character found in none of the alphabets. Against the patterns'
        // lengths this makes the text shrink, keep its size or grow.
        const std::string replacement = std::string(rng() % 5, '#');
        for (unsigned options : {1u, 3u})
            ASSERT_EQ(ReplaceText(text, pattern, replacement, options),
                      reference(text, pattern, replacement, options))
                << "round " << round << " pattern " << pattern;
    }
    const std::string full(40000, 'a');
    // The template takes CharT from its arguments, so literals have to be wrapped in std::string
    // here.
    EXPECT_EQ(ReplaceText(full, "a", "bc", 1), reference(full, std::string("a"), std::string("bc"), 1));
    // Patterns longer than a piece.
    const std::string longPattern(13000, 'a');
    // 13000 fits three times into 40000 and leaves 1000 characters over.
    EXPECT_EQ(ReplaceText(full, longPattern, "x", 1), "xxx" + std::string(1000, 'a'));
    // The pattern agrees with the text for 16000 characters and fails only at its last one, so the
    // text must come back unchanged.
    EXPECT_EQ(ReplaceText(full.substr(0, 16384), std::string(16000, 'a') + "b", "x", 1),
              full.substr(0, 16384));
    // An odd length: 15000 pairs are replaced and the last character stays.
    const std::u16string wide(30001, u'€');
    EXPECT_EQ(ReplaceText(wide, u"€€", u"e", 1), std::u16string(15000, u'e') + u"€");
}

} // namespace
