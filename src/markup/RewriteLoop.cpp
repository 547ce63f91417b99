#include "markup/RewriteLoop.h"

#include "markup/TagSweep.h"
#include "markup/TextHelpers.h"

#include <algorithm>
#include <cstring>

namespace markup {
namespace {

constexpr char fold(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
constexpr bool isLetter(char c) {
    return fold(c) >= 'A' && fold(c) <= 'Z';
}

bool equalFolded(const char* a, std::string_view b) {
    for (std::size_t i = 0; i < b.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

// The page as a committed head and a working tail kept in a buffer with room in front, so that a
// replacement near the start of the tail moves only the few characters before it.
class GapPage {
public:
    // `spare` is memory to reuse; the page's own memory then holds the head.
    GapPage(std::string page, std::string spare) : head_(std::move(page)), buffer_(std::move(spare)) {
        slack_ = 4096 + head_.size() / 8;
        buffer_.clear();
        buffer_.reserve(slack_ + head_.size() + head_.size() / 8);
        buffer_.resize(slack_);
        buffer_.append(head_);
        head_.clear();
        start_ = slack_;
    }

    std::string_view work() const { return std::string_view(buffer_).substr(start_); }

    // Moves work()[0, commit) to the head, then replaces work()[at, at + length) by `replacement`.
    void replace(std::size_t commit, std::size_t at, std::size_t length, std::string_view replacement) {
        head_.append(buffer_, start_, commit);
        const std::size_t keep = at - commit; // characters between the committed part and the match
        const std::size_t end = start_ + at + length;
        const std::size_t needed = keep + replacement.size();
        if (needed > end) {
            std::string grown(slack_ + needed, '\0');
            std::memcpy(grown.data() + slack_, buffer_.data() + start_ + commit, keep);
            std::memcpy(grown.data() + slack_ + keep, replacement.data(), replacement.size());
            grown.append(buffer_, end);
            buffer_ = std::move(grown);
            start_ = slack_;
            slack_ *= 2;
            return;
        }
        const std::size_t newStart = end - needed;
        std::memmove(buffer_.data() + newStart, buffer_.data() + start_ + commit, keep);
        std::memcpy(buffer_.data() + newStart + keep, replacement.data(), replacement.size());
        start_ = newStart;
    }

    // Gives the last `count` committed characters (at most all of them) back to the front of work().
    // Returns how many moved.
    std::size_t uncommit(std::size_t count) {
        count = std::min(count, head_.size());
        if (count > start_) {
            std::string grown(slack_ + count, '\0');
            grown.append(buffer_, start_);
            buffer_ = std::move(grown);
            start_ = slack_ + count;
            slack_ *= 2;
        }
        start_ -= count;
        std::memcpy(buffer_.data() + start_, head_.data() + head_.size() - count, count);
        head_.resize(head_.size() - count);
        return count;
    }

    // The page, and the memory left over for reuse.
    std::string take(std::string& spare) && {
        head_.append(work());
        spare = std::move(buffer_);
        return std::move(head_);
    }

private:
    std::string head_;
    std::string buffer_;
    std::size_t start_ = 0;
    std::size_t slack_ = 0;
};

struct Run {
    std::size_t match = std::string_view::npos; // where the run replaces, npos when nowhere
    std::size_t length = 0;                     // how much it replaces
    std::string_view value;
};

// One run on `text`, where no folded marker begins before `first`: the value follows the first exact
// marker, and the match is the leftmost folded occurrence of marker + value + end.
Run findRun(std::string_view text, std::size_t first, std::string_view marker, std::string_view end,
            std::string& pattern) {
    Run run;
    const std::size_t at = text.find(marker, first);
    std::size_t valueEnd = std::string_view::npos;
    if (at != std::string_view::npos) {
        const std::size_t valueStart = at + marker.size();
        valueEnd = text.find(end, valueStart);
        if (valueEnd != std::string_view::npos)
            run.value = text.substr(valueStart, valueEnd - valueStart);
    }
    run.length = marker.size() + run.value.size() + end.size();
    // The exact tag is itself an occurrence, and the leftmost one when no folded marker precedes it: a
    // long value then needs no comparison.
    if (at == first && valueEnd != std::string_view::npos) {
        run.match = at;
        return run;
    }
    pattern.assign(marker).append(run.value).append(end);
    run.match = FindFolded(text, pattern, first);
    return run;
}

} // namespace

std::size_t FindFolded(std::string_view text, std::string_view pattern, std::size_t from) {
    if (pattern.empty())
        return from <= text.size() ? from : std::string_view::npos;
    if (text.size() < pattern.size() || from > text.size() - pattern.size())
        return std::string_view::npos;
    const std::size_t lastStart = text.size() - pattern.size();
    if (!isLetter(pattern[0])) {
        for (std::size_t p = from; p <= lastStart;) {
            const void* hit = std::memchr(text.data() + p, pattern[0], lastStart - p + 1);
            if (!hit)
                break;
            p = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
            if (equalFolded(text.data() + p, pattern))
                return p;
            ++p;
        }
        return std::string_view::npos;
    }
    for (std::size_t p = from; p <= lastStart; ++p)
        if (equalFolded(text.data() + p, pattern))
            return p;
    return std::string_view::npos;
}

std::string RewriteLoop(std::string page, std::string_view marker, std::string_view endMarker,
                        const std::function<std::string(std::string_view)>& make) {
    std::string spare;
    return RewriteLoop(std::move(page), marker, endMarker, make, spare);
}

std::string RewriteLoop(std::string page, std::string_view marker, std::string_view endMarker,
                        const std::function<std::string(std::string_view)>& make, std::string& spare) {
    std::size_t runs = CountOccurrences(page, marker);
    if (runs == 0)
        return page;
    SweepOutcome swept = SweepTagLoop(page, runs, marker, endMarker, make, std::move(spare));
    if (swept.runsLeft == runs) {
        spare = std::move(swept.page);
    } else {
        spare = std::move(page);
        page = std::move(swept.page);
        runs = swept.runsLeft;
        if (runs == 0)
            return page;
    }
    GapPage gap(std::move(page), std::move(spare));
    // No folded marker begins before `low` in work(). Every pattern of a run begins with the marker, so
    // neither its exact search nor the folded search of the pattern can hit anything earlier.
    std::size_t low = 0;
    std::string pattern;
    for (std::size_t run = 0; run < runs; ++run) {
        const std::string_view work = gap.work();
        const std::size_t first = FindFolded(work, marker, low);
        if (first == std::string_view::npos)
            break; // no run can change anything any more
        const Run found = findRun(work, first, marker, endMarker, pattern);
        const std::size_t match = found.match;
        if (match == std::string_view::npos)
            break; // the page is unchanged, so every later run would find the same nothing
        const std::string replacement = make(found.value);
        // A folded marker may now begin inside the replaced stretch, up to marker.size() - 1 before it;
        // the head keeps that many characters of margin so that they rarely need to come back.
        const auto reach = static_cast<long long>(marker.size()) - 1;
        const long long newLow =
            std::min(static_cast<long long>(first), static_cast<long long>(match) - reach);
        if (newLow >= reach) {
            const auto commit = static_cast<std::size_t>(newLow - reach);
            gap.replace(commit, match, found.length, replacement);
            low = static_cast<std::size_t>(reach);
        } else {
            gap.replace(0, match, found.length, replacement);
            const long long back =
                newLow < 0 ? static_cast<long long>(gap.uncommit(static_cast<std::size_t>(-newLow))) : 0;
            low = static_cast<std::size_t>(std::max(0LL, newLow + back));
        }
    }
    return std::move(gap).take(spare);
}

std::string RewriteEachTag(std::string_view page, std::string_view marker, std::string_view endMarker,
                           const std::function<std::string(std::string_view)>& make, std::string out) {
    const std::size_t runs = CountOccurrences(page, marker);
    if (runs == 0)
        return std::string(page);
    out.clear();
    out.reserve(page.size() + page.size() / 4);
    std::size_t rest = 0; // start of the part that no run has touched yet
    std::string pattern;
    for (std::size_t run = 0; run < runs; ++run) {
        // Every pattern begins with the marker, so nothing can match before its first folded occurrence.
        const std::size_t first = FindFolded(page, marker, rest);
        const Run found =
            first == std::string_view::npos ? Run{} : findRun(page, first, marker, endMarker, pattern);
        if (found.match == std::string_view::npos)
            break; // the rest is unchanged, so every later run would find the same nothing
        out.append(page, rest, found.match - rest).append(make(found.value));
        rest = found.match + found.length;
    }
    out.append(page, rest);
    return out;
}

} // namespace markup
