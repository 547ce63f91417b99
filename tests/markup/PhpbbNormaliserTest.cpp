#include "markup/PhpbbNormaliser.h"

#include <gtest/gtest.h>

using namespace markup;

namespace {

std::u16string normalise(std::u16string_view text) {
    return ConvertForPhpbb(std::u16string(text), CountPhpbbMarkers(text));
}

TEST(Phpbb, ReportAndNeedForEachCheck) {
    struct Case {
        std::u16string_view text;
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
    EXPECT_EQ(PhpbbLinkPass(u"[url=\"a\"] [url=\"b\"]", 1), u"[url=a] [url=\"b\"]");
    EXPECT_EQ(PhpbbColourPass(u"[color=\"a\"]", 0), u"[color=\"a\"]");
    EXPECT_EQ(PhpbbQuotePass(u"no quotes"), u"no quotes");
}

} // namespace
