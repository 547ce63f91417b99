#include "markup/TagSweep.h"

#include "markup/RewriteLoop.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace markup {
namespace {

constexpr std::size_t npos = std::string_view::npos;

constexpr char fold(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

std::string folded(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), fold);
    return out;
}

// Whether `pattern` matches `text` at `shift` (which may be negative or run past the end) on every
// character the two share.
bool consistentAt(std::string_view text, std::string_view pattern, long long shift, bool foldLetters) {
    const auto t = static_cast<long long>(text.size());
    const auto p = static_cast<long long>(pattern.size());
    for (long long i = std::max(0LL, shift); i < std::min(t, shift + p); ++i) {
        const char a = text[static_cast<std::size_t>(i)];
        const char b = pattern[static_cast<std::size_t>(i - shift)];
        if (foldLetters ? fold(a) != fold(b) : a != b)
            return false;
    }
    return true;
}

// Whether some occurrence of `pattern` could begin before `text` and end inside or after it, whatever
// stands before it.
bool canCrossStart(std::string_view text, std::string_view pattern, bool foldLetters) {
    for (long long shift = 1 - static_cast<long long>(pattern.size()); shift < 0; ++shift)
        if (consistentAt(text, pattern, shift, foldLetters))
            return true;
    return false;
}

// Whether some occurrence of `pattern` could begin inside `text` (or before it) and end after it.
bool canCrossEnd(std::string_view text, std::string_view pattern, bool foldLetters) {
    const auto t = static_cast<long long>(text.size());
    for (long long shift = t - static_cast<long long>(pattern.size()) + 1; shift < t; ++shift)
        if (consistentAt(text, pattern, shift, foldLetters))
            return true;
    return false;
}

// Whether `pattern` occurs in `text` sharing a character with text[from, to), other than at `allowed`.
bool occursOver(std::string_view text, std::string_view pattern, bool foldLetters, std::size_t from,
                std::size_t to, std::size_t allowed = npos) {
    const std::size_t first = from >= pattern.size() ? from - pattern.size() + 1 : 0;
    for (std::size_t at = first; at < to && at + pattern.size() <= text.size(); ++at)
        if (at != allowed && consistentAt(text, pattern, static_cast<long long>(at), foldLetters))
            return true;
    return false;
}

// The fixed text before and after the value when `make` wraps its value and does nothing else with it.
struct Wrapping {
    std::string before, after;
};

std::optional<Wrapping> wrappingOf(const std::function<std::string(std::string_view)>& make) {
    const std::string probe = make("\x01");
    const std::size_t at = probe.find('\x01');
    if (at == npos || probe.find('\x01', at + 1) != npos)
        return std::nullopt;
    Wrapping wrapping{probe.substr(0, at), probe.substr(at + 1)};
    if (make("\x02\x03") != wrapping.before + "\x02\x03" + wrapping.after)
        return std::nullopt;
    return wrapping;
}

bool hasLetter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return fold(c) >= 'A' && fold(c) <= 'Z'; });
}

bool overlapsItself(std::string_view text) {
    for (std::size_t k = 1; k < text.size(); ++k)
        if (text.substr(0, k) == text.substr(text.size() - k))
            return true;
    return false;
}

// What the sweep needs whatever the page holds. The wrapping's inner edges, against the value, are
// checked run by run.
bool shapeAllows(std::string_view marker, std::string_view end, const Wrapping& wrapping) {
    if (marker.empty() || marker[0] != '[' || marker.find('[', 1) != npos || marker.find('\0') != npos)
        return false;
    if (end.empty() || end.find('[') != npos || hasLetter(end) || overlapsItself(end) ||
        end.find('\0') != npos)
        return false;
    if (wrapping.before.empty() || wrapping.after.empty())
        return false;
    return !canCrossStart(wrapping.before, marker, true) && !canCrossStart(wrapping.before, end, false) &&
           !canCrossEnd(wrapping.after, marker, true) && !canCrossEnd(wrapping.after, end, false);
}

class Sweep {
public:
    Sweep(std::string_view page, std::string_view marker, std::string_view end, Wrapping wrapping)
        : page_(page), marker_(marker), end_(end), wrap_(std::move(wrapping)), endKept_(wrap_.after == end),
          lastEndInPage_(page.rfind(end)) {}

    // How many of `runs` runs it made.
    std::size_t run(std::size_t runs);
    std::string take(std::string out);

private:
    struct Edit {
        std::size_t start, end;
        std::string_view text;
    };
    struct Waiting {
        std::size_t at, valueEnd;
    };
    // What one run did.
    enum class Step {
        Stopped,         // the runs stop here: what follows would not be what the plain loop makes
        ReplacedWaiting, // a waiting tag matched and was replaced
        Wrapped,         // the exact marker's tag was wrapped
        NothingMatches,  // the exact marker has no end and no waiting tag matches: every later run is idle
    };

    Step step(bool needExact);
    std::optional<Step> replaceMatchingWaiting(std::size_t length, std::size_t valueStart,
                                               std::size_t valueEnd);
    void wrapExact(std::size_t valueStart, std::size_t valueEnd);
    bool nextExact();
    bool enroll(std::size_t at);
    std::size_t endAfter(std::size_t from) const;
    std::size_t valueLength(std::size_t start, std::size_t end) const;
    std::string valueText(std::size_t start, std::size_t end) const;
    const Waiting* waitingFor(std::string_view value);
    void replaceWaiting(std::string_view value);
    bool endCutsMarker(std::size_t end) const;
    bool stillOpen();
    std::string valueEdges(std::size_t start, std::size_t end) const;
    bool wrapsCleanly(std::string_view edges) const;

    std::string_view page_, marker_, end_;
    Wrapping wrap_;
    bool endKept_;              // the replacement ends with the end itself, so ends are never used up
    std::size_t lastEndInPage_; // no end begins after it
    std::vector<Edit> edits_;   // disjoint stretches of the page and their new text
    std::deque<std::string> made_;
    std::vector<std::size_t> replacedEnds_; // ends that the exact runs replaced, in increasing order
    std::unordered_map<std::string, std::deque<Waiting>> waiting_; // folded value -> tags, leftmost first
    std::unordered_map<std::size_t, std::size_t> waitingLengths_;  // value length -> how many tags
    std::unordered_set<std::size_t> waitingEnds_;                  // the ends of the waiting tags
    std::size_t lastWaiting_ = npos;                               // the last tag that came to wait
    std::size_t scan_ = 0;                                         // every folded marker before it is handled
    std::size_t exact_ = npos;                                     // the first exact marker still in the page
    std::size_t lastEnd_ = npos;                                   // the end of the latest exact run
    std::vector<std::size_t> madeMarkers_; // markers that exact runs replaced, in increasing order
    // Tags in other letters whose value reaches the first exact marker: it holds that marker and the run's
    // value after it, so it is longer than the run's value and cannot match. They share their end with
    // the exact tag, and stay open while the next exact marker comes before their next end.
    std::vector<std::size_t> open_;
    // Once closed, they keep their value: nothing edits inside it any more. A run whose value is as long as
    // one of them is left to the plain loop.
    std::unordered_map<std::size_t, std::size_t> closedLengths_;
    std::unordered_set<std::size_t> closedEnds_;
};

// Finds the first exact marker, enrolling the tags in other letters before it; false when one of them is
// outside what the sweep covers.
bool Sweep::nextExact() {
    for (;;) {
        const std::size_t at = FindFolded(page_, marker_, scan_);
        if (at == npos) {
            exact_ = npos;
            scan_ = page_.size();
            return true;
        }
        scan_ = at + 1;
        if (page_.compare(at, marker_.size(), marker_) == 0) {
            exact_ = at;
            return true;
        }
        if (!enroll(at))
            return false;
    }
}

// A tag in other letters waits with its value, which lasts as long as no run edits inside it: that holds
// when the value reaches no marker and no end that a run replaced. A tag with no end after it can never
// match.
bool Sweep::enroll(std::size_t at) {
    const std::size_t valueStart = at + marker_.size();
    if (lastEndInPage_ == npos || lastEndInPage_ < valueStart)
        return true;
    const std::size_t next = FindFolded(page_, marker_, at + 1);
    const std::size_t valueEnd = page_.substr(0, next == npos ? page_.size() : next).find(end_, valueStart);
    if (valueEnd == npos) {
        // Its value reaches the next marker: when that is the exact one, the tag is open (below).
        if (next == npos || page_.compare(next, marker_.size(), marker_) != 0)
            return false;
        open_.push_back(at);
        return true;
    }
    if (closedEnds_.count(valueEnd) > 0)
        return false; // a match here would change a closed tag's value
    const auto replaced = std::lower_bound(replacedEnds_.begin(), replacedEnds_.end(), valueStart);
    if (replaced != replacedEnds_.end() && *replaced <= valueEnd)
        return false;
    waiting_[folded(page_.substr(valueStart, valueEnd - valueStart))].push_back({at, valueEnd});
    ++waitingLengths_[valueEnd - valueStart];
    waitingEnds_.insert(valueEnd);
    lastWaiting_ = at;
    return true;
}

// The first end at or after `from` that no run replaced. Each exact run took the first such end after its
// marker, and markers come in increasing order, so none lies between a later marker and the latest run's.
std::size_t Sweep::endAfter(std::size_t from) const {
    if (lastEnd_ != npos)
        from = std::max(from, endKept_ ? lastEnd_ : lastEnd_ + end_.size());
    return page_.find(end_, from);
}

// Length and text of the page's stretch [start, end) as the runs left it. Replaced markers lie only in
// closed tags' values, whose text is never needed.
std::size_t Sweep::valueLength(std::size_t start, std::size_t end) const {
    const auto count = [start, end](const std::vector<std::size_t>& at) {
        const auto first = std::lower_bound(at.begin(), at.end(), start);
        return static_cast<std::size_t>(std::lower_bound(first, at.end(), end) - first);
    };
    const std::size_t ends = count(replacedEnds_);
    const std::size_t markers = count(madeMarkers_);
    return end - start + ends * wrap_.after.size() - ends * end_.size() + markers * wrap_.before.size() -
           markers * marker_.size();
}

std::string Sweep::valueText(std::size_t start, std::size_t end) const {
    std::string text;
    auto replaced = std::lower_bound(replacedEnds_.begin(), replacedEnds_.end(), start);
    for (; replaced != replacedEnds_.end() && *replaced < end; ++replaced) {
        text.append(page_.substr(start, *replaced - start)).append(wrap_.after);
        start = *replaced + end_.size();
    }
    return text.append(page_.substr(start, end - start));
}

// Whether the end at `end` begins inside a marker (a quoted marker followed by "]", for example): a run
// that replaced it would break that marker.
bool Sweep::endCutsMarker(std::size_t end) const {
    for (std::size_t at = end >= marker_.size() ? end - marker_.size() + 1 : 0; at < end; ++at)
        if (page_[at] == '[' && FindFolded(page_.substr(at, marker_.size()), marker_, 0) == 0)
            return true;
    return false;
}

// Whether the open tags still hold the first exact marker, else closes them; false when a closed one is
// outside what the sweep covers.
bool Sweep::stillOpen() {
    const std::size_t end = endAfter(0);
    if (exact_ == npos || end == npos) {
        open_.clear(); // the runs' values are empty now, or the tags have no end: they never match
        return true;
    }
    if (end >= exact_ + marker_.size())
        return true;
    // A waiting tag inside their value could change it.
    if ((lastWaiting_ != npos && lastWaiting_ > open_.front()) || endCutsMarker(end))
        return false;
    for (std::size_t at : open_)
        ++closedLengths_[valueLength(at + marker_.size(), end)];
    closedEnds_.insert(end);
    open_.clear();
    return true;
}

// The leftmost waiting tag whose value matches `value`, letters folded.
const Sweep::Waiting* Sweep::waitingFor(std::string_view value) {
    const auto tags = waiting_.find(folded(value));
    return tags == waiting_.end() || tags->second.empty() ? nullptr : &tags->second.front();
}

// That tag becomes the replacement made from `value`.
void Sweep::replaceWaiting(std::string_view value) {
    auto& tags = waiting_.find(folded(value))->second;
    const Waiting tag = tags.front();
    tags.pop_front();
    --waitingLengths_[value.size()];
    made_.push_back(std::string(wrap_.before).append(value).append(wrap_.after));
    edits_.push_back({tag.at, tag.valueEnd + end_.size(), made_.back()});
}

// The value's first and last characters as the runs left them, enough to see what the wrapping joins
// with; a '\0', which no marker or end holds, stands for the middle of a longer value.
std::string Sweep::valueEdges(std::size_t start, std::size_t end) const {
    const std::size_t count = std::max(marker_.size(), end_.size());
    if (valueLength(start, end) <= 2 * count + 1)
        return valueText(start, end);
    std::string head;
    auto replaced = std::lower_bound(replacedEnds_.begin(), replacedEnds_.end(), start);
    for (std::size_t at = start; head.size() < count; ++replaced) {
        const std::size_t next = replaced != replacedEnds_.end() && *replaced < end ? *replaced : end;
        head.append(page_.substr(at, std::min(next - at, count - head.size())));
        if (next == end)
            break;
        head.append(wrap_.after);
        at = next + end_.size();
    }
    head.resize(std::min(head.size(), count));
    std::string tail;
    replaced = std::lower_bound(replacedEnds_.begin(), replacedEnds_.end(), end);
    for (std::size_t at = end; tail.size() < count; --replaced) {
        const bool more = replaced != replacedEnds_.begin() && *std::prev(replaced) >= start;
        const std::size_t from = more ? *std::prev(replaced) + end_.size() : start;
        const std::size_t take = std::min(at - from, count - std::min(count, tail.size()));
        tail.insert(0, page_.substr(at - take, take));
        if (!more || take < at - from)
            break;
        tail.insert(0, wrap_.after);
        at = *std::prev(replaced);
    }
    return head.append(1, '\0').append(tail.substr(tail.size() - std::min(tail.size(), count)));
}

// Whether wrapping a value with these edges makes no marker or end that touches the wrapping.
bool Sweep::wrapsCleanly(std::string_view edges) const {
    const std::string window = std::string(wrap_.before).append(edges).append(wrap_.after);
    const std::size_t before = wrap_.before.size();
    const std::size_t after = window.size() - wrap_.after.size();
    return !occursOver(window, marker_, true, 0, before) && !occursOver(window, end_, false, 0, before) &&
           !occursOver(window, marker_, true, after, window.size()) &&
           !occursOver(window, end_, false, after, window.size(), endKept_ ? after : npos);
}

std::size_t Sweep::run(std::size_t runs) {
    bool needExact = true;
    for (std::size_t run = 0; run < runs; ++run) {
        const Step done = step(needExact);
        if (done == Step::Stopped)
            return run;
        if (done == Step::NothingMatches)
            break; // so the page and every later run stay as they are
        needExact = done == Step::Wrapped;
    }
    return runs;
}

Sweep::Step Sweep::step(bool needExact) {
    if (needExact && !nextExact())
        return Step::Stopped;
    if (!open_.empty() && !stillOpen())
        return Step::Stopped;
    const std::size_t valueStart = exact_ == npos ? npos : exact_ + marker_.size();
    const std::size_t valueEnd = exact_ == npos ? npos : endAfter(valueStart);
    const bool closed = valueEnd != npos;
    if (closed && endCutsMarker(valueEnd))
        return Step::Stopped;
    // Waiting tags stand before the exact one, so one that matches is the leftmost match.
    const std::size_t length = closed ? valueLength(valueStart, valueEnd) : 0;
    if (closedLengths_.count(length) > 0)
        return Step::Stopped;
    if (const std::optional<Step> waiting = replaceMatchingWaiting(length, valueStart, valueEnd))
        return *waiting;
    if (!closed)
        return Step::NothingMatches;
    if (!wrapsCleanly(valueEdges(valueStart, valueEnd)))
        return Step::Stopped;
    wrapExact(valueStart, valueEnd);
    return Step::Wrapped;
}

// The waiting tag whose value is the exact run's, replaced; none when no tag waits for that value.
std::optional<Sweep::Step> Sweep::replaceMatchingWaiting(std::size_t length, std::size_t valueStart,
                                                         std::size_t valueEnd) {
    const auto sameLength = waitingLengths_.find(length);
    if (sameLength == waitingLengths_.end() || sameLength->second == 0)
        return std::nullopt;
    const std::string value = valueEnd != npos ? valueText(valueStart, valueEnd) : std::string();
    if (!waitingFor(value))
        return std::nullopt;
    if (!wrapsCleanly(value))
        return Step::Stopped;
    replaceWaiting(value);
    return Step::ReplacedWaiting;
}

void Sweep::wrapExact(std::size_t valueStart, std::size_t valueEnd) {
    edits_.push_back({exact_, valueStart, wrap_.before});
    madeMarkers_.push_back(exact_);
    if (!endKept_) {
        edits_.push_back({valueEnd, valueEnd + end_.size(), wrap_.after});
        replacedEnds_.push_back(valueEnd);
    }
    lastEnd_ = valueEnd;
}

std::string Sweep::take(std::string out) {
    std::sort(edits_.begin(), edits_.end(), [](const Edit& a, const Edit& b) { return a.start < b.start; });
    out.clear();
    out.reserve(page_.size() + page_.size() / 2);
    std::size_t copied = 0;
    for (const Edit& edit : edits_) {
        out.append(page_.substr(copied, edit.start - copied)).append(edit.text);
        copied = edit.end;
    }
    return out.append(page_.substr(copied));
}

} // namespace

SweepOutcome SweepTagLoop(std::string_view page, std::size_t runs, std::string_view marker,
                          std::string_view endMarker,
                          const std::function<std::string(std::string_view)>& make, std::string out) {
    const std::optional<Wrapping> wrapping = wrappingOf(make);
    if (!wrapping || !shapeAllows(marker, endMarker, *wrapping))
        return {std::move(out), runs};
    Sweep sweep(page, marker, endMarker, *wrapping);
    const std::size_t made = sweep.run(runs);
    if (made == 0)
        return {std::move(out), runs};
    return {sweep.take(std::move(out)), runs - made};
}

} // namespace markup
