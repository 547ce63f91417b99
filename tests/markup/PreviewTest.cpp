/*
 * Checks how editor text becomes a preview page, in two ways: against exact expected output for
 * small inputs, and against a step-by-step conversion that serves as the reference for tag-heavy
 * or random ones. Table rows go through body(), which renders a whole page, checks its fixed head
 * and tail and hands back the middle, so a row states only what its own tags turn into. The
 * comparison tests skip that route and give one 8-bit page, head included, to ConvertPage and
 * ConvertPageStepByStep, which must return equal bytes. Editor texts are UTF-16 literals, while
 * expected pages are bytes.
 */
#include "markup/Preview.h"
#include "StepByStepConversion.h"
#include "markup/PageEncoding.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

using namespace markup;

namespace {

// body() cuts this off by its length, so a change to the page's tail has to be made here too or
// all the table rows fail together.
constexpr std::string_view kFinal = "<br>\r\n</body></html>";

// The converted editor text alone: without the head, the final "<br>\r\n" and the tail.
std::string body(std::u16string_view editorText, std::u16string_view code = u"Code",
                 std::u16string_view quote = u"Citation") {
    const std::string page = RenderPreview(editorText, code, quote);
    // EXPECT rather than ASSERT: the ASSERT macros return without a value, so they cannot be used
    // in a function that returns a string.
    EXPECT_EQ(page.substr(0, kPageHead.size()), kPageHead);
    // The subtractions below are unsigned and rely on the page being at least as long as head and
    // tail together.
    EXPECT_GE(page.size(), kPageHead.size() + kFinal.size());
    EXPECT_EQ(page.substr(page.size() - kFinal.size()), kFinal);
    // For a head of H bytes, a converted text of 5 and a tail of T, the page has H + 5 + T bytes
    // and the length given here is 5. An empty editor gives an empty string.
    return page.substr(kPageHead.size(), page.size() - kPageHead.size() - kFinal.size());
}

// The style is pasted straight after the tag name, so a non-empty one must bring its own leading
// space, as the lettered and roman list rows do.
std::string ol(std::string_view style = "") {
    return "<div style=\"padding: 5px\"><ol" + std::string(style) + ">";
}

TEST(Preview, WholeFileOfAnEmptyAndATwoLineEditor) {
    // With no text the head is followed at once by the tail, which shows that the last line break
    // belongs to the tail and not to the editor's text.
    EXPECT_EQ(RenderPreview(u"", u"Code", u"Citation"), std::string(kPageHead) + std::string(kFinal));
    // The pair "\r\n" counts as one line end and gives one break tag, not two.
    EXPECT_EQ(RenderPreview(u"Hello\r\nWorld", u"Code", u"Citation"),
              std::string(kPageHead) + "Hello<br>\r\nWorld" + std::string(kFinal));
    // A bare line feed from the editor is a line end as well.
    EXPECT_EQ(body(u"a\nb\r\nc"), "a<br>\r\nb<br>\r\nc");
}

TEST(Preview, HeadIsTheXhtmlStrictDocumentWithoutBracketsOrLineBreaks) {
    EXPECT_EQ(kPageHead.substr(0, 2), "  ");
    EXPECT_NE(kPageHead.find("\"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                             "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">"
                             "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head> <meta"),
              std::string_view::npos);
    EXPECT_NE(
        kPageHead.find("sans-serif;\tfont-size: 12px; };</style> <title>Parlokeeper</title></head><body>"),
        std::string_view::npos);
    // The conversion also sees the head, as the random test below passes it in with the page. A
    // "[" here could be taken for the start of a tag, and a line break for one typed in the
    // editor.
    EXPECT_EQ(kPageHead.find_first_of("[\r\n"), std::string_view::npos);
}

// The editor text is a view because the rows use literals, which outlive the tests. The expected
// text owns its characters because many rows join it from heads and pieces at run time.
struct Row {
    std::u16string_view editor;
    std::string expected;
};

// Holds no state of its own. The three tables below instantiate it under different prefixes, which
// keep their test names apart.
class PreviewRows : public ::testing::TestWithParam<Row> {};

TEST_P(PreviewRows, ConvertsTheEditorText) {
    EXPECT_EQ(body(GetParam().editor), GetParam().expected);
}

// Uses the same caption as body()'s default argument. Rows cannot pass another caption, so the two
// must change together.
const std::string kCode = CodeHead("Code");

// Openings and closings are replaced one by one, not as pairs: "[b]x" without an end still gives
// an open bold tag. A closing tag may differ from its opening in letter case. Several spellings
// share one result: [s], [no] and [strike] all strike out, and [cpp], [fixed] and [code] all open
// the box in kCode, while [php] differs in its caption only.
INSTANTIATE_TEST_SUITE_P(
    Simple, PreviewRows,
    ::testing::Values(
        Row{u"<b>&amp; & <x>", "<b>&amp; & <x>"}, Row{u"[B]x[/b]", "<b>x</b>"}, Row{u"[g]x[/G]", "<b>x</b>"},
        Row{u"<gras>x</GRAS>", "<b>x</b>"}, Row{u"[b]x", "<b>x"},
        Row{u"[u]a[/U] [I]b[/i] [S]c[/s] [no]d[/NO] [strike]e[/Strike]",
            "<u>a</u> <i>b</i> <s>c</s> <s>d</s> <s>e</s>"},
        Row{u"[rouge]r[/ROUGE][vert]v[/vert][Bleu]b[/bleu]",
            "<span style=\"color:red\">r</span><span style=\"color:green\">v</span><span "
            "style=\"color:blue\">b</span>"},
        Row{u"<ital>i</ital><souligne>s</SOULIGNE><code>c</code>", "<i>i</i><u>s</u><pre>c</pre>"},
        Row{u"[cpp]x[/CPP] [fixed]y[/fixed] [CODE]z[/code]",
            kCode + "x</div> " + kCode + "y</div> " + kCode + "z</div>"},
        Row{u"[php]x[/php]", CodeHead("PHP") + "x</div>"},
        Row{u"[codebox]x[/codebox]",
            "<div style=\"background : #CCCCCC; overflow:auto\"><strong>Codebox</strong></div><div "
            "style=\"padding: 7px; border:2px dotted #CCCCCC; height:200px; overflow:auto;\">x</div>"},
        Row{u"[center]c[/center][left]l[/LEFT][right]r[/right][indent]i[/indent]",
            "<p align=\"center\">c</p><p align=\"left\">l</p><p "
            "align=\"right\">r</p><blockquote>i</blockquote>"},
        Row{u"[spoiler]s[/SPOILER]", "<span style=color:#000000;background:#000000>s</span>"},
        Row{u"[mod]m[/mod]",
            "<span style=\"display : block; border : 2px solid #e5877a; background-color : #f1dfdc; "
            "padding : 5px; margin-top : 5px;\">m</span>"},
        Row{u"[cite]c[/cite]",
            "<span style=\"margin : 0px; padding : 0px; border-left : 2px solid #155c8a; padding-left : 5px; "
            "display : block; color : #155c8a; margin-top : 10px; margin-left : 20px;\">c</span>"},
        Row{u"[sub]a[/sub][SUP]b[/sup]", "<sub>a</sub><sup>b</sup>"},
        Row{u"[img]p.png[/IMG]", "<img src=\"p.png\" alt=\"image\" >"},
        // Tags that nothing handles stay as typed.
        Row{u"[html] [sql] [quote=Anne] [size=\"12\"]a", "[html] [sql] [quote=Anne] [size=\"12\"]a"}));

// To trace "[Url=a]b[/url] [url=a]c[/url]": only the second tag is an exact "[url=", so there is
// one run and it reads the value "a" there. The replacement ignores case and takes the leftmost
// "[url=a]", which is the first tag, and the second stays as typed. Both closings are rewritten,
// since they do not depend on the openings. When the two links have different values and
// lower-case tags, each run hits the tag it read.
INSTANTIATE_TEST_SUITE_P(
    LinksAndColours, PreviewRows,
    ::testing::Values(
        Row{u"[url]page.html[/url]", "<a href=\"page.html\">page.html</a>"},
        Row{u"[url=page.html]here[/url]", "<a href=\"page.html\">here</a>"},
        Row{u"[URL=page.html]here[/URL]", "<a href=\"page.html\">here</a>"},
        Row{u"[lien=page.html]here[/lien]", "<a href=\"page.html\">here</a>"},
        Row{u"[url=\"p\"]h[/url] [lien]q[/LIEN]", "<a href=\"p\">h</a> <a href=\"q\">q</a>"},
        // Lien tags are rewritten only when one is written "[lien" exactly; "[Url" reaches no link loop.
        Row{u"[Lien]x[/lien]", "[Lien]x[/lien]"}, Row{u"[Url]x[/Url]", "[Url]x</a>"},
        // Each link run replaces the leftmost occurrence under the fold of what it found exactly.
        Row{u"[Url=a]b[/url] [url=a]c[/url]", "<a href=\"a\">b</a> [url=a]c</a>"},
        Row{u"[url=a]1[/url][url=b]2[/url]", "<a href=\"a\">1</a><a href=\"b\">2</a>"},
        Row{u"[color=red]a[/color]", "<span style=\"color:red\">a</span>"},
        Row{u"[color=\"red\"]a[/COLOR][color=blue]b[/color]",
            "<span style=\"color:red\">a</span><span style=\"color:blue\">b</span>"},
        Row{u"[#FF0000]a[/#FF0000]", "<span style=\"color:#FF0000\">a</span>"},
        Row{u"[#FF0000]a[/#FF0000][#00ff00]b[/#00ff00][#FF0000]c[/#FF0000]",
            "<span style=\"color:#FF0000\">a</span><span style=\"color:#00ff00\">b</span>"
            "<span style=\"color:#FF0000\">c</span>"},
        Row{u"[email]someone[/email]", "<a href=\"mailto:someone\">someone</a>"},
        // Each mail link shows its own address; a closing tag in other letters gets none.
        Row{u"[email]a@x[/email], [EMAIL]b@y[/email]",
            "<a href=\"mailto:a@x\">a@x</a>, <a href=\"mailto:b@y\"></a>"},
        Row{u"[email]a@x[/email] [email]b@y[/email]",
            "<a href=\"mailto:a@x\">a@x</a> <a href=\"mailto:b@y\">b@y</a>"},
        Row{u"[email]a[/EMAIL]", "<a href=\"mailto:a\"></a>"}));

// "[/list]" gives the same closing of ul and div for all kinds of list; the closing of ol comes
// with the wrapping of a numbered or lettered list's content. That is why "[list=1][*]a[/list]"
// ends in both, and why an untouched "[LIST=1]" is still followed by the plain closing. The letter
// after "[list=" keeps its case, as a and A, or i and I, choose different styles. Sizes 1 to 8
// become 8, 10, 12, 14, 18, 24, 36 and 48 points, while 20 and 150 become percentages.
INSTANTIATE_TEST_SUITE_P(
    QuotesListsSizes, PreviewRows,
    ::testing::Values(
        Row{u"[quote=\"Anne\"]hi[/quote]", QuoteHead("Citation (Anne)") + "hi</div>"},
        Row{u"[QUOTE]hi[/Quote] [quote=\"B\"]x[/quote]",
            QuoteHead("Citation") + "hi</div> " + QuoteHead("Citation (B)") + "x</div>"},
        Row{u"[list=1][*]a[*]b[/list]", ol() + "<li>a<li>b</ol></ul></div>"},
        Row{u"[list][*]a[/LIST]", "<div style=\"padding: 5px\"><ul><li>a</ul></div>"},
        Row{u"[list=a]x[/list][list=A]y[/list][list=I]z[/list][list=i]w[/list]",
            ol(" style=\"list-style-type: lower-alpha;\"") + "x</ol></ul></div>" +
                ol(" style=\"list-style-type: upper-alpha;\"") + "y</ol></ul></div>" +
                ol(" style=\"list-style-type: upper-roman;\"") + "z</ol></ul></div>" +
                ol(" style=\"list-style-type: lower-roman;\"") + "w</ol></ul></div>"},
        // Every numbered list gets its opening, and only its own content is wrapped.
        Row{u"a [list=1]a[/list] [list=1]b[/list]",
            "a " + ol() + "a</ol></ul></div> " + ol() + "b</ol></ul></div>"},
        Row{u"[list=1][/list] [list=1]x", "</ul></div> x"}, Row{u"[LIST=1]x[/list]", "[LIST=1]x</ul></div>"},
        Row{u"[size=1]a[/size][size=2]b[/SIZE][size=3]c[/size][size=4]d[/size]",
            "<span style=\"font-size: 8pt; line-height: 100%;\">a</span>"
            "<span style=\"font-size: 10pt; line-height: 100%;\">b</span>"
            "<span style=\"font-size: 12pt; line-height: 100%;\">c</span>"
            "<span style=\"font-size: 14pt; line-height: 100%;\">d</span>"},
        Row{u"[size=5]a[/size][size=6]b[/size][size=7]c[/size][SIZE=8]d[/size]",
            "<span style=\"font-size: 18pt; line-height: 100%;\">a</span>"
            "<span style=\"font-size: 24pt; line-height: 100%;\">b</span>"
            "<span style=\"font-size: 36pt; line-height: 100%;\">c</span>"
            "<span style=\"font-size: 48pt; line-height: 100%;\">d</span>"},
        Row{u"[size=150]a[/size]", "<span style=\"font-size: 150%; line-height: normal;\">a</span>"},
        // A quoted size before a percentage one no longer holds the latter back.
        Row{u"[size=\"12\"]a[/size] [size=3]b[/size] [size=20]c[/size] [SIZE=20]d",
            "[size=\"12\"]a</span> <span style=\"font-size: 12pt; line-height: 100%;\">b</span> "
            "<span style=\"font-size: 20%; line-height: normal;\">c</span> "
            "<span style=\"font-size: 20%; line-height: normal;\">d"},
        // A size's value runs to the first "]", so a "[size=" inside it is not a tag of its own.
        Row{u"[size=\"[size=]a [size=\"x[SIZE=20]b [size=20]c",
            "[size=\"[size=]a [size=\"x[SIZE=20]b <span style=\"font-size: 20%; line-height: normal;\">c"}));

TEST(Preview, SpoilerShowsAnInlineEyePicture) {
    const std::string page = body(u"[spoil]s[/SPOIL]");
    // Only the text around the picture is compared, so the picture's encoded data can change
    // without touching this test.
    const std::string start = "<span style=\"display : block; border : 1px dashed #b6be79; color : #d0ea7f; "
                              "padding : 5px; padding-left : 25px; margin-top : 5px; background : #d0ea7f "
                              "url(data:image/svg+xml;base64,";
    const std::string end = ") no-repeat 5px 8px;\">s</span>";
    // Strictly greater, so some picture data must stand between start and end. It has to be an
    // ASSERT because the subtraction below needs a page at least as long as end.
    ASSERT_GT(page.size(), start.size() + end.size());
    EXPECT_EQ(page.substr(0, start.size()), start);
    EXPECT_EQ(page.substr(page.size() - end.size()), end);
}

TEST(Preview, CaptionsAndTextOutsideTheCodePageSurviveAsReferences) {
    // The euro sign has a byte of its own in Windows-1252, 0x80, but the omega has none and
    // becomes the reference 937. The captions take the same way: the three Cyrillic letters are
    // U+0426, U+0438 and U+0442, in decimal 1062, 1080 and 1090.
    EXPECT_EQ(body(u"[code]x[/code][quote]€ Ω[/quote]", u"Kode", u"Цит"),
              CodeHead("Kode") + "x</div>" + QuoteHead("&#1062;&#1080;&#1090;") + "\x80 &#937;</div>");
    EXPECT_EQ(EncodePageText(u"aé\u20AC\u0153\u0178\U0001F600\xD800x\u0080\u0081"),
              "a\xE9\x80\x9C\x9F&#128512;&#65533;x&#128;&#129;");
}

} // namespace

namespace {

// Link and mail texts are copied twice; a text that holds a link tag must not make the page double
// with every tag.
TEST(Preview, TagsInsideLinkAndMailTextsKeepThePageSmall) {
    // The first tag is never closed by itself, so its value runs on to the first "[/url]" and
    // takes the next opening with it.
    std::u16string links = u"[url]a ";
    std::u16string mails;
    for (int i = 0; i < 30; ++i) {
        links += u"[url]b[/url] ";
        mails += u"[email]x[url]y[/email] [url]z[/url] ";
    }
    for (const std::u16string& text : {links, mails}) {
        const std::string page = RenderPreview(text, u"Code", u"Citation");
        // A closed piece such as "[url]b[/url] " grows from 13 to 18 characters, so a factor of 8
        // leaves plenty of room. If copied tags were rewritten again, 30 doublings would go far
        // past it.
        EXPECT_LT(page.size(), kPageHead.size() + 8 * text.size());
    }
    // The first value is "a [url]b". It is copied to the address and to the text with its inner
    // tag left as typed, and the next run goes on behind it with "c".
    EXPECT_EQ(body(u"[url]a [url]b[/url] [url]c[/url]"),
              "<a href=\"a [url]b\">a [url]b</a> <a href=\"c\">c</a>");
}

// A count of zero or less gives an empty text.
std::u16string times(std::u16string_view piece, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Small versions of the tag-heavy pages that the quick loops exist for.
TEST(Preview, TagHeavyPagesAgreeWithTheStepByStepConversion) {
    // The shapes cover openings that are never closed, values nested hundreds deep, and tags in
    // capitals mixed with lower-case ones. In "[COLOR=x][color=y]a" a search for the exact marker
    // and a replacement that ignores case can see different tags, so a shortcut that tracks only
    // one of the two goes wrong here.
    const std::u16string shapes[] = {times(u"[list=1]", 300),
                                     times(u"[list=1]", 300) + u"[/list]",
                                     times(u"[list=1][*]", 200),
                                     times(u"[color=", 300) + times(u"]", 300),
                                     times(u"[color=red]", 200) + u"x" + times(u"[/color]", 200),
                                     times(u"[url=\"x\"]", 200),
                                     times(u"[quote=x]", 200),
                                     times(u"[size=\"12\"]", 200),
                                     times(u"[size=150]a[size=20]", 100),
                                     u"[url]a " + times(u"[url]b[/url] ", 100),
                                     u"[COLOR=x]" + times(u"[color=y]a", 200),
                                     times(u"[COLOR=x][color=y]a", 100),
                                     u"[Url=x]b[/url]" + times(u"[url=y]a[/url]", 200),
                                     times(u"[QUOTE=\"x\"][quote=\"y\"]a", 100),
                                     times(u"[color=\"", 200) + times(u"\"]", 200),
                                     times(u"[url=\"", 200) + times(u"\"]", 200),
                                     times(u"[quote=\"", 200) + times(u"\"]", 200),
                                     times(u"[#", 200) + times(u"]", 200),
                                     times(u"[COLOR=[color=", 100) + times(u"]]", 100)};
    for (const std::u16string& text : shapes) {
        // Encoding is done once and both conversions get the same bytes, so a difference can only
        // come from the conversions themselves.
        const std::string page = PageFromEditor(text);
        // EXPECT lets the other shapes run on after a mismatch, and the message shows only the
        // first 40 characters after the head, as these pages are long.
        EXPECT_EQ(ConvertPage(page, "Code", "Citation"), ConvertPageStepByStep(page, "Code", "Citation"))
            << "page starting " << page.substr(kPageHead.size(), 40);
    }
}

// The quick conversion (rewrites skipped when their pattern cannot occur, loops that never rescan the
// page) must give the plain one's page byte for byte.
TEST(Preview, AgreesWithTheStepByStepConversion) {
    // Besides whole tags the list holds fragments that form a tag only when they happen to meet,
    // such as "[list" and "=1]", or "[/li" and "st]". They test the skipping of rewrites: a
    // pattern can appear across two pieces, or be completed by an earlier rewrite. Some tags come
    // in capitals for the same reason.
    const std::string_view pieces[] = {
        "[b]",       "[/B]",      "[u]",      "[i]",      "[s]",      "[no]",     "[/no]",      "[lien",
        "[lien=",    "[/lien]",   "[LIEN]",   "[rouge]",  "[vert]",   "<gras>",   "</GRAS>",    "<code>",
        "[strike]",  "[cpp]",     "[fixed]",  "[/fixed]", "[#",       "[/#",      "FF0000",     "[g]",
        "[codebox]", "[code]",    "[/CODE]",  "[php]",    "[center]", "[indent]", "[email]",    "[/email]",
        "[/EMAIL]",  "[spoiler]", "[spoil]",  "[mod]",    "[cite]",   "[sub]",    "[sup]",      "[quote=\"",
        "\"]",       "[quote]",   "[/quote]", "[img]",    "[list=1]", "[list=a]", "[LIST=A]",   "[list=I]",
        "[list=i]",  "[list]",    "[*]",      "[/list]",  "[size=",   "[size=3]", "[SIZE=150]", "\"12\"",
        "[/size]",   "[url]",     "[URL=",    "[url=\"",  "[/url]",   "[color=",  "[color=\"",  "[/color]",
        "]",         "[",         "\"",       "x",        "Ab",       " ",        "\r\n",       "=",
        "<",         ">",         "/",        "[list",    "=1]",      "[/li",     "st]",        "=a]"};
    // The standard fixes this generator's numbers for a given seed, and they are used directly
    // with %, so a failing page comes back in each run.
    std::mt19937 rng(11);
    for (int round = 0; round < 1500; ++round) {
        std::string page(kPageHead);
        // From 0 to 29 pieces, so now and then the page is the head alone.
        const std::size_t count = rng() % 30;
        for (std::size_t i = 0; i < count; ++i)
            page += pieces[rng() % std::size(pieces)];
        // ASSERT stops at the first differing page, and the message leaves out the head, which is
        // the same in all of them.
        ASSERT_EQ(ConvertPage(page, "Code", "Citation"), ConvertPageStepByStep(page, "Code", "Citation"))
            << "page " << page.substr(kPageHead.size());
    }
}

} // namespace
