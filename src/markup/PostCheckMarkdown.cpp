// The check of a Markdown text before it is posted: fences that never close, emphasis runs left open
// within their paragraph, and links without their address. Code spans and blocks are not looked into.
#include "markup/PostCheckParts.h"

#include <algorithm>
#include <optional>

namespace markup::detail {
namespace {

// An open fence closes only on a line with the same mark, at least as long: "````" is not closed
// by "```" or by "~~~~".
struct Fence {
    char16_t mark = u'`';
    std::size_t length = 0;
};

// The fence that the line opens or closes (up to three blanks, then three or more ` or ~).
std::optional<Fence> fenceOf(std::u16string_view line) {
    std::size_t i = 0;
    // At most three blanks are skipped, so with four the next character is still a blank and the
    // line is no fence.
    while (i < line.size() && i < 3 && line[i] == u' ')
        ++i;
    if (i >= line.size() || (line[i] != u'`' && line[i] != u'~'))
        return std::nullopt;
    const char16_t mark = line[i];
    std::size_t n = 0;
    while (i + n < line.size() && line[i + n] == mark)
        ++n;
    if (n < 3)
        return std::nullopt;
    return Fence{mark, n};
}

bool isBlankLine(std::u16string_view line) {
    return line.find_first_not_of(u" \t") == std::u16string_view::npos;
}

// One emphasis delimiter ("**", "__", "~~" or a single "*") and where its last unmatched opener is.
struct Run {
    std::u16string_view mark;
    std::size_t count = 0;
    std::size_t lastOpen = 0;
};

// Lines are read one by one, but emphasis is counted across a paragraph: scanLine raises the
// counts in runs_, and endParagraph reports and clears them at a blank line, an opening fence or
// the end of the text.
class MarkdownCheck {
public:
    explicit MarkdownCheck(std::u16string_view text) : text_(text), lines_(text) {}

    std::vector<Finding> run() {
        std::size_t fenceAt = 0;
        std::optional<Fence> fence;
        // The "<=" lets an empty last line through as a blank one; without a further line feed,
        // end is the text's size and start steps past it, which ends the loop.
        for (std::size_t start = 0; start <= text_.size();) {
            const std::size_t nl = text_.find(u'\n', start);
            const std::size_t end = nl == std::u16string_view::npos ? text_.size() : nl;
            const std::u16string_view line = text_.substr(start, end - start);
            const std::optional<Fence> here = fenceOf(line);
            if (fence) {
                if (here && here->mark == fence->mark && here->length >= fence->length)
                    fence.reset();
            } else if (here) {
                // The paragraph ends before the fence opens, so a "**" left open above the block
                // cannot pair with one below it.
                endParagraph();
                fence = here;
                fenceAt = start;
            } else if (isBlankLine(line)) {
                endParagraph();
            } else {
                scanLine(start, line);
            }
            start = end + 1;
        }
        endParagraph();
        if (fence)
            add(Problem::UnclosedFence, fenceAt, fenceAt + fence->length);
        return std::move(findings_);
    }

private:
    void scanLine(std::size_t offset, std::u16string_view line) {
        std::size_t i = listMarkerLength(line);
        while (i < line.size()) {
            const char16_t c = line[i];
            if (c == u'\\') {
                // The escaped character is skipped with its backslash, so "\*" opens nothing. A
                // backslash at the line's end takes i past the size, which the loop's test allows
                // for.
                i += 2;
            } else if (c == u'`') {
                i = afterCodeSpan(line, i);
            } else if (c == u']' && i + 1 < line.size() && line[i + 1] == u'(') {
                checkLinkAddress(offset, line, i);
                ++i;
            } else {
                i += delimiterAt(offset, line, i);
            }
        }
    }

    // "- ", "* ", "+ " or "> " at the line's start are no emphasis.
    static std::size_t listMarkerLength(std::u16string_view line) {
        std::size_t i = line.find_first_not_of(u' ');
        if (i == std::u16string_view::npos)
            return line.size();
        // Markers may follow one another: in "> * text" both are passed and i ends at 4.
        // "**bold**" stays whole, as no blank follows its first star.
        while (i + 1 < line.size() &&
               (line[i] == u'>' || line[i] == u'*' || line[i] == u'-' || line[i] == u'+') &&
               line[i + 1] == u' ')
            i += 2;
        return i;
    }

    static std::size_t afterCodeSpan(std::u16string_view line, std::size_t at) {
        std::size_t n = 0;
        while (at + n < line.size() && line[at + n] == u'`')
            ++n;
        const std::u16string ticks(n, u'`');
        const std::size_t close = line.find(ticks, at + n);
        // The closer must hold as many backticks as the opener: for "``a`b``" n is 2, the search
        // from 2 finds 5, and scanning goes on at 7. Without a closer on this line the ticks are
        // plain text and what follows is scanned.
        return close == std::u16string_view::npos ? at + n : close + n;
    }

    void checkLinkAddress(std::size_t offset, std::u16string_view line, std::size_t at) {
        const std::size_t open = line.rfind(u'[', at);
        // The finding starts at the nearest "[" before, or at the "]" itself when there is none.
        // "see [a]()" has its "[" at 4 and its ")" at 8, so the range 4 to 9 quotes "[a]()"; with
        // no ")" it runs to the line's end.
        const std::size_t from = offset + (open == std::u16string_view::npos ? at : open);
        const std::size_t close = line.find(u')', at + 2);
        if (close == std::u16string_view::npos || trimmed(line.substr(at + 2, close - at - 2)).empty())
            add(Problem::LinkNoAddress, from,
                offset + (close == std::u16string_view::npos ? line.size() : close + 1));
    }

    // How many characters the delimiter at `at` takes (1 for any other character).
    std::size_t delimiterAt(std::size_t offset, std::u16string_view line, std::size_t at) {
        if (line[at] != u'*' && line[at] != u'_' && line[at] != u'~')
            return 1;
        // The first mark that fits wins. A single "_" or "~" fits none and is passed over as plain
        // text.
        for (Run& run : runs_) {
            if (line.substr(at).starts_with(run.mark)) {
                if (run.mark == u"*" && !flanked(line, at))
                    return 1;
                // An even count means that this one opens. After "**a** b **c" the count is 3 and
                // lastOpen points to the third "**", the one endParagraph reports.
                if (run.count++ % 2 == 0)
                    run.lastOpen = offset + at;
                return run.mark.size();
            }
        }
        return 1;
    }

    // A lone "*" between blanks is a star, not emphasis.
    static bool flanked(std::u16string_view line, std::size_t at) {
        // The line's edges count as blanks, so a "*" alone on a line is a star too.
        const bool blankBefore = at == 0 || line[at - 1] == u' ';
        const bool blankAfter = at + 1 >= line.size() || line[at + 1] == u' ';
        return !(blankBefore && blankAfter);
    }

    void endParagraph() {
        for (Run& run : runs_) {
            // An odd count leaves one opener unmatched, so each mark gives at most one finding per
            // paragraph.
            if (run.count % 2 == 1)
                add(Problem::NeverClosed, run.lastOpen, run.lastOpen + run.mark.size());
            run.count = 0;
        }
    }

    void add(Problem problem, std::size_t from, std::size_t to) {
        findings_.push_back(
            {problem, from, lines_.lineOf(from), std::u16string(text_.substr(from, to - from))});
    }

    std::u16string_view text_;
    LineIndex lines_;
    // "**" must stand before "*", or delimiterAt would read it as two single stars.
    Run runs_[4] = {{u"**"}, {u"__"}, {u"~~"}, {u"*"}};
    std::vector<Finding> findings_;
};

} // namespace

std::vector<Finding> CheckMarkdown(std::u16string_view text) {
    std::vector<Finding> findings = MarkdownCheck(text).run();
    // Open runs are added only at the paragraph's end: in "**a [b]()" the link at 4 is recorded
    // before the "**" at 0.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.position < b.position; });
    return findings;
}

} // namespace markup::detail
