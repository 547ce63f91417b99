#include "markup/PageRewriter.h"

#include "markup/PageSteps.h"
#include "markup/Preview.h"
#include "markup/ReplaceText.h"
#include "markup/RewriteLoop.h"
#include "markup/TextHelpers.h"

#include <array>
#include <utility>

namespace markup {
namespace {

constexpr unsigned AllFolded = ReplaceAll | IgnoreCase;

// A small eye drawn for the spoiler block, inline so that the page needs no network.
constexpr std::string_view kEyePicture =
    "data:image/svg+xml;base64,"
    "PHN2ZyB4bWxucz0naHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmcnIHdpZHRoPScxNicgaGVpZ2h0PScxMicgdmlld0JveD0nMCAw"
    "IDE2IDEyJz48cGF0aCBkPSdNMSA2QzMgMi4yIDUuNCAxIDggMXM1IDEuMiA3IDVjLTIgMy44LTQuNCA1LTcgNVMzIDkuOCAxIDZ6"
    "JyBmaWxsPScjZmZmJyBzdHJva2U9JyM2YjczMzcnLz48Y2lyY2xlIGN4PSc4JyBjeT0nNicgcj0nMycgZmlsbD0nIzZiNzMzNycv"
    "PjxjaXJjbGUgY3g9JzgnIGN5PSc2JyByPScxLjMnIGZpbGw9JyMxZDFmMGUnLz48L3N2Zz4=";

std::string join(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (std::string_view part : parts)
        joined.append(part);
    return joined;
}

} // namespace

PageRewriter::PageRewriter(std::string page, std::string_view codeCaption, std::string_view quoteCaption)
    : page_(std::move(page)), code_(codeCaption), quote_(quoteCaption) {
    // Room for the page to grow, in both buffers, so that the rewrites and loops that take turns with
    // them rarely need fresh memory.
    const std::size_t room = page_.size() + page_.size() / 2 + 65536;
    page_.reserve(room);
    spare_.reserve(room);
}

void PageRewriter::all(std::string_view find, std::string_view replaceWith, unsigned options) {
    if (!mayContain(find))
        return;
    if (!ReplaceTextInto(page_, find, replaceWith, options, spare_))
        return;
    page_.swap(spare_);
    noteInserted(replaceWith);
}

void PageRewriter::all(std::string_view find, std::string_view replaceWith) {
    all(find, replaceWith, AllFolded);
}

void PageRewriter::all(std::initializer_list<Rewrite> rewrites) {
    for (const Rewrite& r : rewrites)
        all(r.find, r.replaceWith);
}

// Counts `marker` once, then runs as many times: each run takes X between the first `marker` and the
// first `endMarker` after it, and replaces the leftmost folded marker + X + endMarker by make(X).
void PageRewriter::loopFirst(std::string_view marker, std::string_view endMarker,
                             const MakeReplacement& make) {
    if (CountOccurrences(page_, marker) > 0)
        runLoop(marker, endMarker, make);
}

// The same, but each run starts after the previous run's replacement, never searching it again.
void PageRewriter::loopEachTag(std::string_view marker, std::string_view endMarker,
                               const MakeReplacement& make) {
    if (CountOccurrences(page_, marker) > 0)
        runEachTag(marker, endMarker, make);
}

// Each "[/email]" (any case) closes its own link: its visible text is what follows the first "[email]"
// since the previous closing tag, when both tags are written in lower case; otherwise it stays empty.
void PageRewriter::emailLinks() {
    constexpr std::string_view open = "[email]";
    constexpr std::string_view close = "[/email]";
    std::string out;
    std::size_t segment = 0;
    bool found = false;
    for (std::size_t at = FindFolded(page_, close, 0); at != std::string::npos;
         at = FindFolded(page_, close, segment)) {
        const std::string_view before = std::string_view(page_).substr(segment, at - segment);
        std::string_view address;
        const std::size_t start = before.find(open);
        if (start != std::string_view::npos && page_.compare(at, close.size(), close) == 0)
            address = before.substr(start + open.size());
        out.append(before).append("\">").append(address).append("</a>");
        segment = at + close.size();
        found = true;
    }
    if (!found)
        return;
    out.append(std::string_view(page_).substr(segment));
    page_ = std::move(out);
    noteInserted("\">");
    noteInserted("</a>");
}

// Each numbered-list marker opens its own list; "[/list]" stays for the plain list rewrite, which
// closes every list.
void PageRewriter::numberedLists() {
    static constexpr std::array<Rewrite, 5> kOpenings = {{
        {"[list=1]", "<div style=\"padding: 5px\"><ol>"},
        {"[list=a]", "<div style=\"padding: 5px\"><ol style=\"list-style-type: lower-alpha;\">"},
        {"[list=A]", "<div style=\"padding: 5px\"><ol style=\"list-style-type: upper-alpha;\">"},
        {"[list=I]", "<div style=\"padding: 5px\"><ol style=\"list-style-type: upper-roman;\">"},
        {"[list=i]", "<div style=\"padding: 5px\"><ol style=\"list-style-type: lower-roman;\">"},
    }};
    for (const Rewrite& list : kOpenings)
        openNumberedLists(list.find, list.replaceWith);
}

// Sizes 1 to 8 become points, any other unquoted size a percentage.
void PageRewriter::sizes() {
    all({{"[size=1]", "[size=\"1\"]"},
         {"[size=2]", "[size=\"2\"]"},
         {"[size=3]", "[size=\"3\"]"},
         {"[size=4]", "[size=\"4\"]"},
         {"[size=5]", "[size=\"5\"]"},
         {"[size=6]", "[size=\"6\"]"},
         {"[size=7]", "[size=\"7\"]"},
         {"[size=8]", "[size=\"8\"]"}});
    if (mayContain("[size="))
        page_ = PercentSizes(std::move(page_), spare_);
    noteInserted("<span style=\"font-size: ");
    noteInserted("%; line-height: normal;\">");
    all({{"[/size]", "</span>"},
         {"[size=\"1\"]", "<span style=\"font-size: 8pt; line-height: 100%;\">"},
         {"[size=\"2\"]", "<span style=\"font-size: 10pt; line-height: 100%;\">"},
         {"[size=\"3\"]", "<span style=\"font-size: 12pt; line-height: 100%;\">"},
         {"[size=\"4\"]", "<span style=\"font-size: 14pt; line-height: 100%;\">"},
         {"[size=\"5\"]", "<span style=\"font-size: 18pt; line-height: 100%;\">"},
         {"[size=\"6\"]", "<span style=\"font-size: 24pt; line-height: 100%;\">"},
         {"[size=\"7\"]", "<span style=\"font-size: 36pt; line-height: 100%;\">"},
         {"[size=\"8\"]", "<span style=\"font-size: 48pt; line-height: 100%;\">"}});
}

std::string PageRewriter::run() && {
    inlineTags();
    colours();
    blocks();
    quotesAndLists();
    linksAndColours();
    page_.append(kPageTail);
    return std::move(page_);
}

// Line breaks, bold, italic, underline, strike-through and the dialects' own inline tags.
void PageRewriter::inlineTags() {
    all("\r\n", "<br>\r\n");
    all("[URL", "[url", ReplaceAll);
    all("[/URL]", "[/url]", ReplaceAll);
    all({{"[b]", "<b>"},
         {"[/b]", "</b>"},
         {"[u]", "<u>"},
         {"[/u]", "</u>"},
         {"[i]", "<i>"},
         {"[/i]", "</i>"},
         {"[s]", "<s>"},
         {"[/s]", "</s>"},
         {"[no]", "<s>"},
         {"[/no]", "</s>"}});
    if (CountOccurrences(page_, "[lien") > 0)
        all({{"[/lien]", "[/url]"}, {"[lien]", "[url]"}, {"[lien=", "[url="}});
    all({{"[rouge]", "<span style=\"color:red\">"},
         {"[/rouge]", "</span>"},
         {"[vert]", "<span style=\"color:green\">"},
         {"[/vert]", "</span>"},
         {"[bleu]", "<span style=\"color:blue\">"},
         {"[/bleu]", "</span>"},
         {"<gras>", "<b>"},
         {"</gras>", "</b>"},
         {"<ital>", "<i>"},
         {"</ital>", "</i>"},
         {"<souligne>", "<u>"},
         {"</souligne>", "</u>"},
         {"<code>", "<pre>"},
         {"</code>", "</pre>"},
         {"[strike]", "<s>"},
         {"[/strike]", "</s>"}});
    all("[cpp]", CodeHead(code_));
    all({{"[/cpp]", "</div>"}, {"[fixed]", "[code]"}, {"[/fixed]", "[/code]"}});
}

void PageRewriter::colours() {
    // Colour tags of the IDN dialect, "[#FF0000]" ... "[/#FF0000]", become BBCode colour tags.
    const std::string closingColour = TextBetween(page_, "[/#", "]");
    all("[/#" + closingColour + "]", "[/color]");
    const std::string openingColour = TextBetween(page_, "[#", "]");
    all("[#" + openingColour + "]", "[color=#" + openingColour + "]");
    all({{"[g]", "<b>"}, {"[/g]", "</b>"}});
    loopFirst("[#", "]", [](std::string_view x) { return join({"[color=#", x, "]"}); });
    loopFirst("[/#", "]", [](std::string_view) { return std::string("[/color]"); });
}

// Code boxes, alignment, e-mail links, spoilers and the other framed blocks.
void PageRewriter::blocks() {
    all("[codebox]", "<div style=\"background : #CCCCCC; overflow:auto\"><strong>Codebox</strong></div>"
                     "<div style=\"padding: 7px; border:2px dotted #CCCCCC; height:200px; overflow:auto;\">");
    all("[/codebox]", "</div>");
    all("[code]", CodeHead(code_));
    all("[/code]", "</div>");
    all("[php]", CodeHead("PHP"));
    all({{"[/php]", "</div>"},
         {"[center]", "<p align=\"center\">"},
         {"[/center]", "</p>"},
         {"[left]", "<p align=\"left\">"},
         {"[/left]", "</p>"},
         {"[right]", "<p align=\"right\">"},
         {"[/right]", "</p>"},
         {"[indent]", "<blockquote>"},
         {"[/indent]", "</blockquote>"}});
    emailLinks();
    all("[email]", "<a href=\"mailto:");
    all("[spoiler]", "<span style=color:#000000;background:#000000>");
    all("[/spoiler]", "</span>");
    all("[spoil]",
        std::string("<span style=\"display : block; border : 1px dashed #b6be79; color : #d0ea7f; "
                    "padding : 5px; padding-left : 25px; margin-top : 5px; background : #d0ea7f url(")
            .append(kEyePicture)
            .append(") no-repeat 5px 8px;\">"));
    all({{"[/spoil]", "</span>"},
         {"[mod]", "<span style=\"display : block; border : 2px solid #e5877a; background-color : #f1dfdc; "
                   "padding : 5px; margin-top : 5px;\">"},
         {"[/mod]", "</span>"},
         {"[cite]", "<span style=\"margin : 0px; padding : 0px; border-left : 2px solid #155c8a; "
                    "padding-left : 5px; display : block; color : #155c8a; margin-top : 10px; "
                    "margin-left : 20px;\">"},
         {"[/cite]", "</span>"},
         {"[sub]", "<sub>"},
         {"[/sub]", "</sub>"},
         {"[sup]", "<sup>"},
         {"[/sup]", "</sup>"}});
}

void PageRewriter::quotesAndLists() {
    loopFirst("[quote=\"", "\"]", [this](std::string_view author) {
        return QuoteHead(std::string(quote_).append(" (").append(author).append(")"));
    });
    all("[quote]", QuoteHead(quote_));
    all({{"[/quote]", "</div>"}, {"[img]", "<img src=\""}, {"[/img]", "\" alt=\"image\" >"}});
    numberedLists();
    all({{"[list]", "<div style=\"padding: 5px\"><ul>"}, {"[*]", "<li>"}, {"[/list]", "</ul></div>"}});
    sizes();
}

void PageRewriter::linksAndColours() {
    // A link's text is copied twice, so a text that holds "[url]" must not be searched again.
    loopEachTag("[url]", "[/url]", [](std::string_view u) {
        return join({"<a href=\"", u, "\">", u, "</a>"});
    });
    loopFirst("[url=\"", "\"]", [](std::string_view u) { return join({"<a href=\"", u, "\">"}); });
    loopFirst("[url=", "]", [](std::string_view u) { return join({"<a href=\"", u, "\">"}); });
    all("[/url]", "</a>");
    loopFirst("[color=\"", "\"]", [](std::string_view c) {
        return join({"<span style=\"color:", c, "\">"});
    });
    loopFirst("[color=", "]", [](std::string_view c) { return join({"<span style=\"color:", c, "\">"}); });
    all("[/color]", "</span>");
}

} // namespace markup
