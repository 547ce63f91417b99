/*
 * Checks the conversion of quoted colour and link tags and unquoted quote tags to the form phpBB
 * takes. Markers are counted first; the counts drive the report, the decision to convert and the
 * number of replacements. Fixed cases pin the results, then a slow reference conversion, one
 * whole-text search per replacement, must agree with the real one on random and tag-heavy texts.
 * The reference keeps the order links, colours, quotes, because one tag's value may hold another's
 * marker.
 */
#include "markup/PhpbbNormaliser.h"

#include "markup/ReplaceText.h"
#include "markup/TextHelpers.h"

#include <gtest/gtest.h>

#include <random>

using namespace markup;

namespace {

// The counts must come from this same text before conversion, as they limit how many tags are
// changed.
std::u16string normalise(std::u16string_view text) {
    return ConvertForPhpbb(std::u16string(text), CountPhpbbMarkers(text));
}

TEST(Phpbb, ReportAndNeedForEachCheck) {
    struct Case {
        std::u16string_view text;
        // In report order: colour, link, quote. A quote whose author is already quoted counts as
        // ok.
        std::u16string_view lines[3];
        bool needed;
    } cases[] = {
        {u"hello", {u"BBcode Color : ok", u"BBcode Url : ok", u"BBcode Quote : ok"}, false},
        {u"[color=\"red\"]x[/color]",
         {u"BBcode [COLOR=\"color\"] => [Color=color]", u"BBcode Url : ok", u"BBcode Quote : ok"},
         true},
        {u"[url=\"p\"]x[/url]",
         {u"BBcode Color : ok", u"BBcode [URL=\"url\"][/url] => [URL=url][/url]", u"BBcode Quote : ok"},
         true},
        {u"[quote=Anne]x[/quote]",
         {u"BBcode Color : ok", u"BBcode Url : ok", u"BBcode [QUOTE=author] => [QUOTE=\"author\"]"},
         true},
        {u"[quote=\"Anne\"]x[/quote][quote=\"Bob\"]",
         {u"BBcode Color : ok", u"BBcode Url : ok", u"BBcode Quote : ok"},
         false},
        // Upper-case tags are not counted.
        {u"[COLOR=\"red\"]x[URL=\"p\"][QUOTE=a]",
         {u"BBcode Color : ok", u"BBcode Url : ok", u"BBcode Quote : ok"},
         false},
    };
    for (const Case& c : cases) {
        const PhpbbCounts counts = CountPhpbbMarkers(c.text);
        const auto lines = PhpbbReportLines(counts);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lines[i], c.lines[i]);
        EXPECT_EQ(PhpbbNeedsConversion(counts), c.needed);
    }
    EXPECT_EQ(PhpbbMessage(CountPhpbbMarkers(u"hello"), u"Rien à faire"),
              u"BBcode Color : ok\r\nBBcode Url : ok\r\nBBcode Quote : ok\r\n---\r\nRien à faire");
}

TEST(Phpbb, ConvertsEveryLowerCaseTagAndLeavesTheRest) {
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"[color=\"red\"]x[/color]", u"[color=red]x[/color]"},
        {u"[url=\"page.html\"]x[/url]", u"[url=page.html]x[/url]"},
        {u"[quote=Anne]x[/quote]", u"[quote=\"Anne\"]x[/quote]"},
        {u"[quote=\"Anne\"]a[/quote][quote=Bob]b[/quote]",
         u"[quote=\"Anne\"]a[/quote][quote=\"Bob\"]b[/quote]"},
        {u"[url=\"a\"]1[/url] [url=\"b\"]2[/url] [color=\"c\"]3 [color=\"d\"]4",
         u"[url=a]1[/url] [url=b]2[/url] [color=c]3 [color=d]4"},
        // An upper-case tag before the lower-case one stays as typed, and the lower-case one is converted.
        {u"[URL=\"a\"]1 [url=\"a\"]2 [QUOTE=Zoé] [quote=Zoé]",
         u"[URL=\"a\"]1 [url=a]2 [QUOTE=Zoé] [quote=\"Zoé\"]"},
        // The interim marker never survives, even one the text held before.
        {u"[Iquote=x] [IQUOTE=y] [quote=z]", u"[quote=x] [quote=y] [quote=\"z\"]"},
        {u"[Iquote=x]", u"[Iquote=x]"},
        // Tags without their end are left alone.
        {u"[url=\"open [quote=none", u"[url=\"open [quote=none"},
        {u"€ [quote=Łukasz€]", u"€ [quote=\"Łukasz€\"]"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(normalise(text), expected);
}

TEST(Phpbb, PassesRunOnlyTheirCountedNumberOfTimes) {
    // With a count of 1 the second link stays as typed, and a count of 0 changes nothing. The
    // quote pass takes no count.
    EXPECT_EQ(PhpbbLinkPass(u"[url=\"a\"] [url=\"b\"]", 1), u"[url=a] [url=\"b\"]");
    EXPECT_EQ(PhpbbColourPass(u"[color=\"a\"]", 0), u"[color=\"a\"]");
    EXPECT_EQ(PhpbbQuotePass(u"no quotes"), u"no quotes");
}

// The passes the plain way: every run searches the whole text from its start and rebuilds it.
bool plainRun(std::u16string& text, std::u16string_view marker, std::u16string_view end,
              std::u16string_view head, std::u16string (*tail)(std::u16string_view)) {
    const std::size_t at = text.find(marker);
    if (at == text.npos)
        return false;
    // The search starts after the marker, or the marker's own quote could pass for the end: in
    // [url="] it is directly followed by the bracket. A missing end returns false, which stops the
    // caller's loop with the text unchanged.
    const std::size_t valueEnd = text.find(end, at + marker.size());
    if (valueEnd == text.npos)
        return false;
    const auto value = std::u16string_view(text).substr(at + marker.size(), valueEnd - at - marker.size());
    // The value is a view into the text, so the new string is built in full before it replaces the
    // old one.
    text = text.substr(0, at) + std::u16string(head) + tail(value) + text.substr(valueEnd + end.size());
    return true;
}

std::u16string plainConvert(std::u16string text) {
    const PhpbbCounts counts = CountPhpbbMarkers(text);
    for (std::size_t run = 0; run < counts.url; ++run)
        if (!plainRun(text, u"[url=\"", u"\"]", u"[url=", [](auto v) { return std::u16string(v) + u"]"; }))
            break;
    for (std::size_t run = 0; run < counts.colour; ++run)
        if (!plainRun(text, u"[color=\"", u"\"]", u"[color=",
                      [](auto v) { return std::u16string(v) + u"]"; }))
            break;
    // Quotes are counted after the link and colour runs, unlike those two, whose counts come from
    // the original text. Without a quote tag the function returns here, so an interim marker typed
    // by the user stays.
    const std::size_t runs = CountOccurrences(text, u"[quote=");
    if (runs == 0)
        return text;
    for (std::size_t run = 0; run < runs; ++run)
        if (!plainRun(text, u"[quote=", u"]", u"[Iquote=", [](auto v) {
                // An author that starts with a quote is kept; otherwise quotes are added, so Anne
                // becomes "Anne" and an empty author becomes "". The interim marker in the head
                // keeps the next run from finding the same tag again.
                return !v.empty() && v.front() == u'"' ? std::u16string(v) + u"]"
                                                       : std::u16string(u"\"").append(v).append(u"\"]");
            }))
            break;
    // Ignoring case, this also turns an [IQUOTE= that was in the text into [quote=, without
    // quoting its author.
    return ReplaceText(text, u"[Iquote=", u"[quote=", ReplaceAll | IgnoreCase);
}

std::u16string times(std::u16string_view piece, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Values that hold markers, tags without their end, and the tag-heavy texts the single walk exists for.
TEST(Phpbb, AgreesWithPlainWholeTextRuns) {
    const std::u16string_view pieces[] = {u"[url=\"", u"[color=\"", u"[quote=", u"[quote=\"", u"[Iquote=",
                                          u"\"]",     u"]",         u"\"",      u"x",         u"[URL=\"",
                                          u"[",       u"=",         u"€"};
    // The fixed seed gives the same texts on each run, so a reported round can be repeated.
    std::mt19937 rng(3);
    for (int round = 0; round < 8000; ++round) {
        std::u16string text;
        for (std::size_t i = 0, count = rng() % 25; i < count; ++i)
            text += pieces[rng() % std::size(pieces)];
        ASSERT_EQ(normalise(text), plainConvert(text)) << round;
    }
    // Many openings share few ends here. In the hundred quote markers before one bracket, the
    // first run takes the other 99 as its value, and the following runs work inside that result.
    for (const std::u16string& text :
         {times(u"[url=\"x\"]", 300), times(u"[quote=x]", 300), times(u"[color=\"", 100) + times(u"\"]", 100),
          times(u"[quote=", 100) + u"]", times(u"[url=\"", 100) + times(u"\"]", 100),
          times(u"[url=\"[color=\"", 100) + times(u"\"]", 200)})
        EXPECT_EQ(normalise(text), plainConvert(text));
}

} // namespace
