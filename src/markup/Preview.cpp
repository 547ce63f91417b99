#include "markup/Preview.h"

#include "markup/PageEncoding.h"
#include "markup/PageSteps.h"
#include "markup/ReplaceText.h"
#include "markup/RewriteLoop.h"
#include "markup/TextHelpers.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace markup {
namespace {

constexpr unsigned AllFolded = ReplaceAll | IgnoreCase;
constexpr unsigned FirstFolded = IgnoreCase;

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

// The loops as whole-page passes, for the step-by-step conversion: each run takes its value from the
// page and replaces the leftmost folded occurrence of marker + value + end.
std::string wholePageLoop(std::string page, std::string_view marker, std::string_view end,
                          const std::function<std::string(std::string_view)>& make) {
    const std::size_t runs = CountOccurrences(page, marker);
    for (std::size_t run = 0; run < runs; ++run) {
        const std::string value = TextBetween(page, marker, end);
        page = ReplaceText(page, std::string(marker).append(value).append(end), make(value), IgnoreCase);
    }
    return page;
}

bool equalFolded(char a, char b) {
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return fold(a) == fold(b);
}

// The same loop where each run sees only what follows the previous run's replacement.
std::string wholeRestLoop(std::string page, std::string_view marker, std::string_view end,
                          const std::function<std::string(std::string_view)>& make) {
    const std::size_t runs = CountOccurrences(page, marker);
    std::string done;
    for (std::size_t run = 0; run < runs; ++run) {
        const std::string value = TextBetween(page, marker, end);
        const std::string pattern = std::string(marker).append(value).append(end);
        const auto match = std::search(page.begin(), page.end(), pattern.begin(), pattern.end(), equalFolded);
        if (match == page.end())
            break;
        const auto at = static_cast<std::size_t>(match - page.begin());
        done.append(page, 0, at).append(make(value));
        page.erase(0, at + pattern.size());
    }
    return done + page;
}

struct Rewrite {
    std::string_view find;
    std::string_view replaceWith;
};

// Which pairs of adjacent bytes the page may hold: a superset of the true pairs, so that a rewrite whose
// pattern (letters folded) needs a pair the page lacks cannot match and is skipped without a scan.
class PairIndex {
public:
    PairIndex() : seen_(65536, 0) {}

    void markStale() { stale_ = true; }

    bool mayContainFolded(std::string_view page, std::string_view pattern) {
        if (stale_)
            rebuild(page);
        for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
            const auto a = static_cast<unsigned char>(pattern[i]);
            const auto b = static_cast<unsigned char>(pattern[i + 1]);
            if (!seen(a, b) && !seen(other(a), b) && !seen(a, other(b)) && !seen(other(a), other(b)))
                return false;
        }
        return true;
    }

    // Records what a replacement may have brought in: its own pairs and a pair with any byte on each side.
    void noteInserted(std::string_view text) {
        if (text.empty()) {
            stale_ = true;
            return;
        }
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            set(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]));
        const auto first = static_cast<unsigned char>(text.front());
        const auto last = static_cast<unsigned char>(text.back());
        for (unsigned x = 0; x < 256; ++x) {
            set(x, first);
            set(last, x);
        }
    }

private:
    static unsigned other(unsigned c) {
        if (c >= 'a' && c <= 'z')
            return c - 32;
        if (c >= 'A' && c <= 'Z')
            return c + 32;
        return c;
    }
    bool seen(unsigned a, unsigned b) const { return seen_[a << 8 | b] != 0; }
    void set(unsigned a, unsigned b) { seen_[a << 8 | b] = 1; }

    void rebuild(std::string_view page) {
        std::fill(seen_.begin(), seen_.end(), 0);
        const auto* bytes = reinterpret_cast<const unsigned char*>(page.data());
        for (std::size_t i = 0; i + 1 < page.size(); ++i)
            seen_[bytes[i] << 8 | bytes[i + 1]] = 1;
        stale_ = false;
    }

    std::vector<unsigned char> seen_;
    bool stale_ = true;
};

class PageRewriter {
public:
    PageRewriter(std::string page, std::string_view codeCaption, std::string_view quoteCaption, bool fast)
        : page_(std::move(page)), code_(codeCaption), quote_(quoteCaption), fast_(fast) {
        // Room for the page to grow, in both buffers, so that the rewrites and loops that take turns
        // with them rarely need fresh memory.
        const std::size_t room = page_.size() + page_.size() / 2 + 65536;
        page_.reserve(room);
        spare_.reserve(room);
    }

    std::string run() &&;

private:
    void all(std::string_view find, std::string_view replaceWith, unsigned options = AllFolded) {
        // A pattern the page lacks is found absent by a quick look (pairs, then a search that jumps from
        // one bracket to the next) rather than by a whole rewrite pass.
        if (fast_ &&
            (!pairs_.mayContainFolded(page_, find) || FindFolded(page_, find, 0) == std::string::npos))
            return;
        // Two buffers take turns, so a rewrite reuses memory instead of faulting in a fresh page.
        if (!ReplaceTextInto(page_, find, replaceWith, options, spare_))
            return;
        page_.swap(spare_);
        pairs_.noteInserted(replaceWith);
    }
    void all(std::initializer_list<Rewrite> rewrites) {
        for (const Rewrite& r : rewrites)
            all(r.find, r.replaceWith);
    }

    // Counts `marker` once, then runs as many times: each run takes X between the first `marker` and the
    // first `endMarker` after it, and replaces the leftmost folded marker + X + endMarker by make(X).
    void loopFirst(std::string_view marker, std::string_view endMarker,
                   const std::function<std::string(std::string_view)>& make) {
        if (CountOccurrences(page_, marker) == 0)
            return;
        page_ = fast_ ? RewriteLoop(std::move(page_), marker, endMarker, make, spare_)
                      : wholePageLoop(std::move(page_), marker, endMarker, make);
        noteMade(make);
    }

    // The same, but each run starts after the previous run's replacement, never searching it again.
    void loopEachTag(std::string_view marker, std::string_view endMarker,
                     const std::function<std::string(std::string_view)>& make) {
        if (CountOccurrences(page_, marker) == 0)
            return;
        if (fast_) {
            std::string made = RewriteEachTag(page_, marker, endMarker, make, std::move(spare_));
            spare_ = std::move(page_);
            page_ = std::move(made);
        } else {
            page_ = wholeRestLoop(std::move(page_), marker, endMarker, make);
        }
        noteMade(make);
    }

    // A loop's replacements are fixed pieces around values taken from the page, whose pairs the index
    // already holds: noting the pieces keeps it complete. Made with a byte standing for the value, the
    // replacement splits into those pieces (a caption holding that byte only splits it further).
    void noteMade(const std::function<std::string(std::string_view)>& make) {
        const std::string made = make("\x01");
        std::size_t from = 0;
        for (std::size_t at = made.find('\x01'); from < made.size(); at = made.find('\x01', from)) {
            const std::size_t end = at == std::string::npos ? made.size() : at;
            if (end > from)
                pairs_.noteInserted(std::string_view(made).substr(from, end - from));
            from = end + 1;
        }
    }

    void emailLinks();
    void numberedLists();

    std::string page_;
    std::string spare_;
    std::string_view code_;
    std::string_view quote_;
    bool fast_;
    PairIndex pairs_;
};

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
    pairs_.noteInserted("\">");
    pairs_.noteInserted("</a>");
}

// Each numbered-list marker opens its own list: the content up to the next "[/list]" is wrapped in the
// list opening and "</ol>" where it stands, and that marker is removed. "[/list]" stays for the plain
// list rewrite, which closes every list. The plain way below finds and rebuilds the page per marker.
void PageRewriter::numberedLists() {
    static constexpr std::array<Rewrite, 5> kOpenings = {{
        {"[list=1]", "<div style=\"padding: 5px\"><ol>"},
        {"[list=a]", "<div style=\"padding: 5px\"><ol style=\"list-style-type: lower-alpha;\">"},
        {"[list=A]", "<div style=\"padding: 5px\"><ol style=\"list-style-type: upper-alpha;\">"},
        {"[list=I]", "<div style=\"padding: 5px\"><ol style=\"list-style-type: upper-roman;\">"},
        {"[list=i]", "<div style=\"padding: 5px\"><ol style=\"list-style-type: lower-roman;\">"},
    }};
    constexpr std::string_view end = "[/list]";
    for (const Rewrite& list : kOpenings) {
        if (fast_) {
            if (!pairs_.mayContainFolded(page_, list.find) || page_.find(list.find) == std::string::npos)
                continue;
            page_ = OpenNumberedLists(std::move(page_), list.find, list.replaceWith);
            pairs_.markStale(); // a removed marker joins the bytes around it
            continue;
        }
        const std::size_t runs = CountOccurrences(page_, list.find);
        for (std::size_t run = 0; run < runs; ++run) {
            const std::size_t at = page_.find(list.find);
            if (at == std::string::npos)
                break;
            const std::size_t contentStart = at + list.find.size();
            const std::size_t contentEnd = page_.find(end, contentStart);
            pairs_.markStale();
            if (contentEnd == std::string::npos || contentEnd == contentStart) {
                page_.erase(at, list.find.size());
                continue;
            }
            std::string rebuilt;
            rebuilt.reserve(page_.size() + list.replaceWith.size() + 5);
            rebuilt.append(std::string_view(page_).substr(0, at))
                .append(list.replaceWith)
                .append(std::string_view(page_).substr(contentStart, contentEnd - contentStart))
                .append("</ol>")
                .append(std::string_view(page_).substr(contentEnd));
            page_ = std::move(rebuilt);
        }
    }
}

std::string PageRewriter::run() && {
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

    // Colour tags of the IDN dialect, "[#FF0000]" ... "[/#FF0000]", become BBCode colour tags.
    const std::string closingColour = TextBetween(page_, "[/#", "]");
    all("[/#" + closingColour + "]", "[/color]");
    const std::string openingColour = TextBetween(page_, "[#", "]");
    all("[#" + openingColour + "]", "[color=#" + openingColour + "]");
    all({{"[g]", "<b>"}, {"[/g]", "</b>"}});
    loopFirst("[#", "]", [](std::string_view x) { return join({"[color=#", x, "]"}); });
    loopFirst("[/#", "]", [](std::string_view) { return std::string("[/color]"); });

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
    loopFirst("[quote=\"", "\"]", [this](std::string_view author) {
        return QuoteHead(std::string(quote_).append(" (").append(author).append(")"));
    });
    all("[quote]", QuoteHead(quote_));
    all({{"[/quote]", "</div>"}, {"[img]", "<img src=\""}, {"[/img]", "\" alt=\"image\" >"}});
    numberedLists();
    all({{"[list]", "<div style=\"padding: 5px\"><ul>"}, {"[*]", "<li>"}, {"[/list]", "</ul></div>"}});
    all({{"[size=1]", "[size=\"1\"]"},
         {"[size=2]", "[size=\"2\"]"},
         {"[size=3]", "[size=\"3\"]"},
         {"[size=4]", "[size=\"4\"]"},
         {"[size=5]", "[size=\"5\"]"},
         {"[size=6]", "[size=\"6\"]"},
         {"[size=7]", "[size=\"7\"]"},
         {"[size=8]", "[size=\"8\"]"}});
    if (!fast_ || pairs_.mayContainFolded(page_, "[size="))
        page_ = PercentSizes(std::move(page_), spare_);
    pairs_.noteInserted("<span style=\"font-size: ");
    pairs_.noteInserted("%; line-height: normal;\">");
    all({{"[/size]", "</span>"},
         {"[size=\"1\"]", "<span style=\"font-size: 8pt; line-height: 100%;\">"},
         {"[size=\"2\"]", "<span style=\"font-size: 10pt; line-height: 100%;\">"},
         {"[size=\"3\"]", "<span style=\"font-size: 12pt; line-height: 100%;\">"},
         {"[size=\"4\"]", "<span style=\"font-size: 14pt; line-height: 100%;\">"},
         {"[size=\"5\"]", "<span style=\"font-size: 18pt; line-height: 100%;\">"},
         {"[size=\"6\"]", "<span style=\"font-size: 24pt; line-height: 100%;\">"},
         {"[size=\"7\"]", "<span style=\"font-size: 36pt; line-height: 100%;\">"},
         {"[size=\"8\"]", "<span style=\"font-size: 48pt; line-height: 100%;\">"}});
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

    page_.append(kPageTail);
    return std::move(page_);
}

} // namespace

std::string CodeHead(std::string_view caption) {
    return std::string("<div style=\"background : #CCCCCC;\"><strong>")
        .append(caption)
        .append("</strong></div><div style=\"padding: 7px; border:2px dotted #CCCCCC;\">");
}

std::string QuoteHead(std::string_view caption) {
    return std::string("<div style=\"background : #bcd0ed;\"><strong>")
        .append(caption)
        .append("</strong></div><div style=\"padding: 7px; border:2px dotted #CCCCCC;\">");
}

std::string PageFromEditor(std::u16string_view editorText) {
    std::string page;
    // As much room as the rewrites will want, so that the page does not move when they start.
    page.reserve(kPageHead.size() + 2 * editorText.size() + 65536);
    page.append(kPageHead);
    AppendPageText(page, editorText, true);
    page.append("\r\n");
    return page;
}

std::string ConvertPage(std::string page, std::string_view codeCaption, std::string_view quoteCaption) {
    return PageRewriter(std::move(page), codeCaption, quoteCaption, true).run();
}

std::string ConvertPageStepByStep(std::string page, std::string_view codeCaption,
                                  std::string_view quoteCaption) {
    return PageRewriter(std::move(page), codeCaption, quoteCaption, false).run();
}

std::string RenderPreview(std::u16string_view editorText, std::u16string_view codeCaption,
                          std::u16string_view quoteCaption) {
    return ConvertPage(PageFromEditor(editorText), EncodePageText(codeCaption), EncodePageText(quoteCaption));
}

} // namespace markup
