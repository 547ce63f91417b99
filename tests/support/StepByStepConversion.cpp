/*
 * Rewrites a page the plain way, as a yardstick for the faster conversion. ConvertPageStepByStep
 * gives the page and both captions to a StepByStepRewriter and returns what the inherited run()
 * yields. The rewriter overrides three loops of its base, and all of them work on the shared
 * page_, so each run of a loop sees what the run before it left there. The number of runs is fixed
 * from a count of the markers before the first change.
 */
#include "StepByStepConversion.h"

#include "markup/PageRewriter.h"
#include "markup/ReplaceText.h"
#include "markup/TextHelpers.h"

#include <algorithm>
#include <utility>

namespace markup {
namespace {

bool equalFolded(char a, char b) {
    // Folds ASCII letters only, 'a' (97) to 'A' (65); other bytes, such as those of UTF-8 letters,
    // must match exactly.
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return fold(a) == fold(b);
}

class StepByStepRewriter final : public PageRewriter {
public:
    using PageRewriter::PageRewriter;

private:
    // Each run takes its value from the page and replaces the leftmost folded occurrence of marker +
    // value + end.
    void runLoop(std::string_view marker, std::string_view end, const MakeReplacement& make) override {
        // Counted once, before any replacement, so markers that make() may bring in add no runs.
        const std::size_t runs = CountOccurrences(page_, marker);
        for (std::size_t run = 0; run < runs; ++run) {
            const std::string value = TextBetween(page_, marker, end);
            page_ =
                ReplaceText(page_, std::string(marker).append(value).append(end), make(value), IgnoreCase);
        }
    }

    // The same loop where each run sees only what follows the previous run's replacement.
    void runEachTag(std::string_view marker, std::string_view end, const MakeReplacement& make) override {
        const std::size_t runs = CountOccurrences(page_, marker);
        std::string done;
        for (std::size_t run = 0; run < runs; ++run) {
            const std::string value = TextBetween(page_, marker, end);
            const std::string pattern = std::string(marker).append(value).append(end);
            const auto match =
                std::search(page_.begin(), page_.end(), pattern.begin(), pattern.end(), equalFolded);
            // With no match left, the rest of the page stays as it is and is joined on below.
            if (match == page_.end())
                break;
            const auto at = static_cast<std::size_t>(match - page_.begin());
            // For "ab[x]1[/x]cd" with marker "[x]" and end "[/x]", at is 2 and the pattern is 8
            // long: done gains "ab" and make("1"), and page_ keeps "cd".
            done.append(page_, 0, at).append(make(value));
            page_.erase(0, at + pattern.size());
        }
        // done holds the finished front and page_ the unsearched tail; with no runs done is empty
        // and the page is unchanged.
        page_ = done + page_;
    }

    // Finds and rebuilds the page once per marker.
    void openNumberedLists(std::string_view marker, std::string_view opening) override {
        constexpr std::string_view end = "[/list]";
        const std::size_t runs = CountOccurrences(page_, marker);
        for (std::size_t run = 0; run < runs; ++run) {
            const std::size_t at = page_.find(marker);
            if (at == std::string::npos)
                break;
            const std::size_t contentStart = at + marker.size();
            const std::size_t contentEnd = page_.find(end, contentStart);
            // An unclosed or empty list gets no <ol>: only its marker goes, and an end tag right
            // after it stays.
            if (contentEnd == std::string::npos || contentEnd == contentStart) {
                page_.erase(at, marker.size());
                continue;
            }
            std::string rebuilt;
            // Built apart because the views point into page_, which must not change until the
            // move. The last piece starts at contentEnd, so "[/list]" itself stays, after "</ol>".
            rebuilt.append(std::string_view(page_).substr(0, at))
                .append(opening)
                .append(std::string_view(page_).substr(contentStart, contentEnd - contentStart))
                .append("</ol>")
                .append(std::string_view(page_).substr(contentEnd));
            page_ = std::move(rebuilt);
        }
    }
};

} // namespace

std::string ConvertPageStepByStep(std::string page, std::string_view codeCaption,
                                  std::string_view quoteCaption) {
    return StepByStepRewriter(std::move(page), codeCaption, quoteCaption).run();
}

} // namespace markup
