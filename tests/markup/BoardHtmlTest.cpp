/*
 * Checks the exact HTML that BoardToHtml writes for board markup in several dialects. Both tests
 * go through the html() helper, which turns the UTF-16 result into plain ASCII so that expected
 * strings can be ordinary literals. The first test runs a table of short inputs with default
 * options, under which a spoiler shows just its head. The second sets openSpoilers to see the
 * content of a chosen spoiler. Comparison is by whole string, so attribute order, letter case and
 * spacing all count.
 */
#include "markup/BoardHtml.h"

#include <gtest/gtest.h>

#include <string>

using namespace markup;

namespace {

// Each UTF-16 unit from 0x80 up becomes one "?", so a character stored as a surrogate pair would
// give two. The "?" in the expected "? Spoiler" therefore does not pin down which character stands
// there.
std::string html(Dialect dialect, std::u16string_view text, const BoardHtmlOptions& options = {}) {
    const std::u16string out = BoardToHtml(dialect, text, options);
    std::string utf8;
    for (char16_t c : out)
        utf8 += c < 0x80 ? static_cast<char>(c) : '?';
    return utf8;
}

// Sizes show the two units: 18 is below 20 and gives 18pt, while 150 gives 150%. A colour value
// that is refused keeps its span but loses the style attribute, so the typed quote and onclick
// never reach the HTML. A typed #FF0000 keeps its capitals in BBcode, while the IDN tag #00FF00
// comes out in lower case.
TEST(BoardHtml, RendersWhatTheToolbarInsertsAsBoardsShowIt) {
    struct Case {
        const char* name;
        Dialect dialect;
        std::u16string_view text;
        const char* expected;
    } cases[] = {
        {"quoted size below 20 in points", Dialect::BBcode, u"[size=\"18\"]a[/size]",
         "<span style=\"font-size:18pt\">a</span>"},
        {"size from 20 in percent", Dialect::BBcode, u"[size=150]a[/size]",
         "<span style=\"font-size:150%\">a</span>"},
        {"quote with its author, quoted or not", Dialect::BBcode,
         u"[quote=\"Anne\"]hi[/quote][quote=Bob]x[/quote]",
         "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\" width=\"100%\"><tr><td><b>Citation "
         "(Anne)</b><br>hi"
         "</td></tr></table><table border=\"1\" cellpadding=\"4\" cellspacing=\"0\" "
         "width=\"100%\"><tr><td><b>Citation "
         "(Bob)</b><br>x</td></tr></table>"},
        {"closed spoiler shows its head only", Dialect::BBcode, u"a[spoiler]secret[/spoiler]b",
         "a<a href=\"spoiler:0\">? Spoiler</a>b"},
        {"list with items", Dialect::BBcode, u"[list][*]a[*]b[/list]", "<ul><li>a<li>b</ul>"},
        {"numbered list", Dialect::BBcode, u"[list=1][*]a[/list]", "<ol type=\"1\"><li>a</ol>"},
        {"colour, and one the browser would not know", Dialect::BBcode,
         u"[color=#FF0000]r[/color][color=x\" onclick=\"y]z[/color]",
         "<span style=\"color:#FF0000\">r</span><span>z</span>"},
        {"link, address as text, image", Dialect::BBcode,
         u"[url=https://a.b]ici[/url] [url]https://c.d[/url] [img]https://e/f.png[/img]",
         "<a href=\"https://a.b\">ici</a> <a href=\"https://c.d\">https://c.d</a> <img "
         "src=\"https://e/f.png\">"},
        {"code keeps tags and line breaks as typed", Dialect::BBcode, u"[code][b]x\ny[/code]",
         "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\" "
         "width=\"100%\"><tr><td><b>Code</b><pre>[b]x\ny</pre>"
         "</td></tr></table>"},
        {"typed HTML is escaped", Dialect::BBcode, u"<script>a&b</script>\n\"",
         "&lt;script&gt;a&amp;b&lt;/script&gt;<br>&quot;"},
        {"unknown tags and lone closers stay", Dialect::BBcode, u"[html]x[/b]", "[html]x[/b]"},
        {"unclosed tags close at the end", Dialect::BBcode, u"[b]x", "<b>x</b>"},
        {"Aceboard underline is [s]", Dialect::Aceboard, u"[s]x[/s][no]y[/no]", "<u>x</u><s>y</s>"},
        {"Muxxu link and spoiler", Dialect::Muxxu, u"[lien=https://a]x[/lien][spoil]s[/spoil]",
         "<a href=\"https://a\">x</a><a href=\"spoiler:0\">? Spoiler</a>"},
        {"SLT and IDN colour tags", Dialect::SLT, u"[rouge]r[/rouge]", "<span style=\"color:red\">r</span>"},
        {"IDN colour", Dialect::IDN, u"[#00FF00]g[/#00FF00]", "<span style=\"color:#00ff00\">g</span>"},
        {"CCM tags", Dialect::CCM, u"<gras>x</gras>", "<b>x</b>"},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure message, since the rows share one EXPECT_EQ line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(html(c.dialect, c.text), c.expected);
    }
}

TEST(BoardHtml, AnOpenSpoilerShowsItsContentReadable) {
    BoardHtmlOptions options;
    // Spoilers are numbered from 0 in the order they appear, the same number as in their
    // "spoiler:N" link. With 1 open, the first spoiler keeps its head alone, and the second gets a
    // table after its head in which [b] is rendered as usual.
    options.openSpoilers = {1};
    EXPECT_EQ(html(Dialect::BBcode, u"[spoiler]a[/spoiler][spoiler][b]b[/b][/spoiler]", options),
              "<a href=\"spoiler:0\">? Spoiler</a><a href=\"spoiler:1\">? Spoiler</a><table border=\"1\" "
              "cellpadding=\"4\" cellspacing=\"0\" width=\"100%\"><tr><td><b>b</b></td></tr></table>");
}

} // namespace
