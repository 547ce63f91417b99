/*
 * Runs the post checker over a table of short texts, each in one dialect, and compares its
 * findings with one expected string per row. Each finding becomes line, problem and offending
 * text, joined in the order the checker returns them, so a missing, extra or reordered finding
 * fails the row. The character offset is not part of that string, so a separate test covers it.
 */
#include "markup/PostCheck.h"

#include <gtest/gtest.h>

#include <string>

using namespace markup;

namespace {

// A finding as "line:problem:what", so that one table row reads at a glance.
std::string describe(const Finding& f) {
    // Indexed by the numeric value of the problem, so the order here must follow the enum's: a
    // problem added to the enum needs its name at the same place.
    static const char* const names[] = {"never-closed",   "no-opener",      "wrong-nesting",  "unknown-tag",
                                        "empty-address",  "bad-address",    "unknown-colour", "bad-size",
                                        "unclosed-fence", "link-no-address"};
    // Copies the text unit by unit into chars without converting the encoding, so the part of a
    // row that a finding quotes has to stay ASCII.
    return std::to_string(f.line) + ":" + names[static_cast<int>(f.problem)] + ":" +
           std::string(f.what.begin(), f.what.end());
}

// Keeps the checker's own order and does not sort. Two findings read as "1:wrong-nesting:[/b] |
// 1:no-opener:[/i]", and none gives an empty string.
std::string check(Dialect dialect, std::u16string_view text) {
    std::string out;
    for (const Finding& f : CheckText(dialect, text))
        out += (out.empty() ? "" : " | ") + describe(f);
    return out;
}

// The text is only a view, which holds because the rows are built from string literals that live
// as long as the program.
struct Case {
    const char* name;
    Dialect dialect;
    std::u16string_view text;
    const char* expected; // the findings in text order; empty when the text is fine
};

const Case kCases[] = {
    // Texts the toolbar makes are fine.
    {"toolbar text", Dialect::BBcode,
     u"[b]Bienvenue[/b] "
     u"!\n[quote=\"Anne\"]hi[/quote]\n[list]\n[*]un\n[*]deux\n[/list]\n[url=https://a.b/c]ici[/url] "
     u"[size=\"18\"]x[/size] [color=#FF0000]r[/color] [img]https://a.b/i.png[/img]",
     ""},
    {"brackets that are no tags", Dialect::BBcode, u"see [1], [ ], a[=b] and 5 [10%]", ""},
    {"upper case tags match", Dialect::BBcode, u"[B]x[/b] [URL=x]y[/URL]", ""},
    {"never closed", Dialect::BBcode, u"ok\n[b]bold\n[i]x[/i]", "2:never-closed:[b]"},
    {"closer without opener", Dialect::BBcode, u"x[/i]\n", "1:no-opener:[/i]"},
    {"wrong nesting", Dialect::BBcode, u"[b][i]x[/b][/i]", "1:wrong-nesting:[/b] | 1:no-opener:[/i]"},
    {"unknown tag", Dialect::BBcode, u"[html]<b>[/html]", "1:unknown-tag:[html] | 1:unknown-tag:[/html]"},
    {"empty link", Dialect::BBcode, u"[url=]x[/url]\n[url][/url]",
     "1:empty-address:[url=] | 2:empty-address:[url][/url]"},
    {"link with blanks", Dialect::BBcode, u"[url=http://a b]x[/url]", "1:bad-address:[url=http://a b]"},
    {"image that is no web address", Dialect::BBcode, u"\n\n[img]C:\\pic.png[/img]",
     "3:bad-address:[img]C:\\pic.png[/img]"},
    {"empty email", Dialect::BBcode, u"[email] [/email]", "1:empty-address:[email] [/email]"},
    {"unknown colour", Dialect::BBcode,
     u"[color=reddish]x[/color] [color=#12345]y[/color] [color=\"red\"]z[/color]",
     "1:unknown-colour:[color=reddish] | 1:unknown-colour:[color=#12345]"},
    {"bad sizes", Dialect::BBcode, u"[size=big]a[/size]\n[size=\"0\"]b[/size]\n[size=150]c[/size]",
     "1:bad-size:[size=big] | 2:bad-size:[size=\"0\"]"},
    {"code is not looked into", Dialect::BBcode, u"[code][b]x[url=][/code]", ""},
    {"php too", Dialect::SLT, u"[php]$a[i] = 1;[/php]", ""},
    // Each board knows its own tags only.
    {"Aceboard bold", Dialect::Aceboard, u"[g]x[/g] [b]y[/b]", "1:unknown-tag:[b] | 1:unknown-tag:[/b]"},
    {"SLT named colours", Dialect::SLT, u"[rouge]x[/rouge] [vert]y", "1:never-closed:[vert]"},
    {"IDN colour tags", Dialect::IDN, u"[#FF0000]x[/#FF0000] [cpp]y[/cpp] [strike]z",
     "1:never-closed:[strike]"},
    {"Muxxu", Dialect::Muxxu, u"[cite]x[/cite] [lien=]y[/lien] [code]z[/code]",
     "1:empty-address:[lien=] | 1:unknown-tag:[code] | 1:unknown-tag:[/code]"},
    {"CCM angle tags", Dialect::CCM, u"<gras>x</gras> <ital>y\n<b>",
     "1:never-closed:<ital> | 2:unknown-tag:<b>"},
    // Markdown.
    {"markdown fine", Dialect::Markdown,
     u"**Bienvenue** *ici* ~~non~~\n\n- un\n- deux\n* trois\n\n> cite\n\n[lien](https://a.b) "
     u"![](https://a.b/i.png)\n"
     u"a * b, snake_case, 2*3 = 6*1, `**` and \\*\n```\n**open\n```",
     ""},
    {"emphasis across lines of one paragraph", Dialect::Markdown, u"**one\ntwo**", ""},
    {"emphasis left open", Dialect::Markdown, u"first\n**bold\n\nnext ~~x",
     "2:never-closed:** | 4:never-closed:~~"},
    {"single star left open", Dialect::Markdown, u"an *italic", "1:never-closed:*"},
    {"unclosed fence", Dialect::Markdown, u"text\n```cpp\nint a;\n~~~", "2:unclosed-fence:```"},
    {"longer fence closes", Dialect::Markdown, u"````\n```\n````", ""},
    {"link without address", Dialect::Markdown, u"[here]() and\n[there](http://x",
     "1:link-no-address:[here]() | 2:link-no-address:[there](http://x"},
};

TEST(PostCheck, FindsWhatEachBoardWouldShowWrongly) {
    for (const Case& c : kCases) {
        // All rows go through the same assertion, so this name is what tells which one failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check(c.dialect, c.text), c.expected);
    }
}

TEST(PostCheck, PositionsPointAtTheTagForTheCaret) {
    const std::u16string_view text = u"line one\n  [b]two";
    const auto findings = CheckText(Dialect::BBcode, text);
    // Stops the test here if the count differs, since the lines below index the first finding.
    ASSERT_EQ(findings.size(), 1u);
    // Counted from the start of the text, not of the line: "line one" takes 0 to 7, the line break
    // 8, the two blanks 9 and 10.
    EXPECT_EQ(findings[0].position, 11u);
    EXPECT_EQ(text.substr(findings[0].position, 3), u"[b]");
}

} // namespace
