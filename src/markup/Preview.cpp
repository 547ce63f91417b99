#include "markup/Preview.h"

#include "markup/PageEncoding.h"
#include "markup/PageRewriter.h"
#include "markup/PageSteps.h"
#include "markup/RewriteLoop.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace markup {
namespace {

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

// The rewrite list done quickly: a rewrite whose pattern the page cannot hold is skipped after a glance
// at the pair index, and the loops edit the page in one pass instead of rescanning it per tag.
class QuickRewriter final : public PageRewriter {
public:
    using PageRewriter::PageRewriter;

private:
    bool mayContain(std::string_view pattern) override {
        // Pairs first, then a search that jumps from one bracket to the next, rather than a whole pass.
        return pairs_.mayContainFolded(page_, pattern) && FindFolded(page_, pattern, 0) != std::string::npos;
    }
    void noteInserted(std::string_view text) override { pairs_.noteInserted(text); }

    void runLoop(std::string_view marker, std::string_view endMarker, const MakeReplacement& make) override {
        page_ = RewriteLoop(std::move(page_), marker, endMarker, make, spare_);
        noteMade(make);
    }
    void runEachTag(std::string_view marker, std::string_view endMarker,
                    const MakeReplacement& make) override {
        std::string made = RewriteEachTag(page_, marker, endMarker, make, std::move(spare_));
        spare_ = std::move(page_);
        page_ = std::move(made);
        noteMade(make);
    }
    void openNumberedLists(std::string_view marker, std::string_view opening) override {
        if (!pairs_.mayContainFolded(page_, marker) || page_.find(marker) == std::string::npos)
            return;
        page_ = OpenNumberedLists(std::move(page_), marker, opening);
        pairs_.markStale(); // a removed marker joins the bytes around it
    }

    // A loop's replacements are fixed pieces around values taken from the page, whose pairs the index
    // already holds: noting the pieces keeps it complete. Made with a byte standing for the value, the
    // replacement splits into those pieces (a caption holding that byte only splits it further).
    void noteMade(const MakeReplacement& make) {
        const std::string made = make("\x01");
        std::size_t from = 0;
        for (std::size_t at = made.find('\x01'); from < made.size(); at = made.find('\x01', from)) {
            const std::size_t end = at == std::string::npos ? made.size() : at;
            if (end > from)
                pairs_.noteInserted(std::string_view(made).substr(from, end - from));
            from = end + 1;
        }
    }

    PairIndex pairs_;
};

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
    return QuickRewriter(std::move(page), codeCaption, quoteCaption).run();
}

std::string RenderPreview(std::u16string_view editorText, std::u16string_view codeCaption,
                          std::u16string_view quoteCaption) {
    return ConvertPage(PageFromEditor(editorText), EncodePageText(codeCaption), EncodePageText(quoteCaption));
}

} // namespace markup
