#include "markup/PhpbbNormaliser.h"

#include "markup/ReplaceText.h"
#include "markup/TextHelpers.h"

#include <numeric>
#include <vector>

namespace markup {
namespace {

constexpr std::u16string_view kColour = u"[color=\"";
constexpr std::u16string_view kUrl = u"[url=\"";
constexpr std::u16string_view kQuotedAuthor = u"[quote=\"";
constexpr std::u16string_view kAuthor = u"[quote=";
constexpr std::u16string_view kInterim = u"[Iquote=";
constexpr std::u16string_view kLineEnd = u"\r\n";

// The text as runs of the unquoting passes leave it. A run turns the marker + V + "\"]" into the plain
// marker (the marker less its last double quote) + V + "]": it drops two double quotes and changes
// nothing else, so the text is the original one less the dropped quotes, and no run copies V. A dropped
// quote can join what stands around it into a new tag: the plain marker followed by the next quote is a
// marker again where it stands, and a quote just before a dropped end quote makes an end with its "]".
class DroppedQuotes {
public:
    explicit DroppedQuotes(std::u16string_view text) : text_(text), nextLive_(text.size() + 1) {
        std::iota(nextLive_.begin(), nextLive_.end(), std::size_t{0});
    }

    // The first character at or after `at` that is not dropped (the text's size if none).
    std::size_t live(std::size_t at) {
        while (nextLive_[at] != at) {
            nextLive_[at] = nextLive_[nextLive_[at]];
            at = nextLive_[at];
        }
        return at;
    }
    void drop(std::size_t at) { nextLive_[at] = at + 1; }
    bool dropped(std::size_t at) const { return nextLive_[at] != at; }

    // Whether a live double quote stands at `at`, followed past dropped quotes by "]".
    bool endAt(std::size_t at) {
        if (text_[at] != u'"' || dropped(at))
            return false;
        const std::size_t next = live(at + 1);
        return next < text_.size() && text_[next] == u']';
    }

    std::size_t findEnd(std::size_t from) {
        for (std::size_t at = text_.find(u'"', from); at != text_.npos; at = text_.find(u'"', at + 1))
            if (endAt(at))
                return at;
        return text_.npos;
    }

    std::u16string take() const {
        std::u16string out;
        out.reserve(text_.size());
        for (std::size_t at = 0; at < text_.size(); ++at)
            if (!dropped(at))
                out += text_[at];
        return out;
    }

private:
    std::u16string_view text_;
    std::vector<std::size_t> nextLive_; // a later character when this one is dropped, else itself
};

// Runs `runs` times, each run on the first marker (plain marker + double quote) of the text as the previous
// run left it and the first end after it; a run that finds no such tag ends the loop.
std::u16string unquote(std::size_t runs, std::u16string text, std::u16string_view plainMarker) {
    DroppedQuotes quotes(text);
    std::size_t markerFrom = 0; // no marker begins before it
    // After a run, no end begins in [quietFrom, quietTo] but perhaps at `joined`, the last quote before the
    // dropped end quote: a later run whose value starts there searches no further than that.
    std::size_t quietFrom = text.npos, quietTo = text.npos, joined = text.npos;
    bool changed = false;
    for (std::size_t run = 0; run < runs; ++run) {
        std::size_t at = markerFrom;
        std::size_t markerQuote = text.npos;
        for (; (at = text.find(plainMarker, at)) != text.npos; ++at) {
            markerQuote = quotes.live(at + plainMarker.size());
            if (markerQuote < text.size() && text[markerQuote] == u'"')
                break;
        }
        if (at == text.npos)
            break;
        const std::size_t valueStart = markerQuote + 1;
        std::size_t endQuote = text.npos;
        if (quietFrom != text.npos && valueStart >= quietFrom && valueStart <= quietTo)
            endQuote = joined != text.npos && joined >= valueStart && quotes.endAt(joined)
                           ? joined
                           : quotes.findEnd(quietTo + 1);
        else
            endQuote = quotes.findEnd(valueStart);
        if (endQuote == text.npos)
            break;
        quotes.drop(markerQuote);
        quotes.drop(endQuote);
        changed = true;
        markerFrom = at;
        quietFrom = valueStart;
        quietTo = endQuote;
        joined = text.npos;
        for (std::size_t before = endQuote; before > valueStart;) {
            if (!quotes.dropped(--before)) {
                joined = before;
                break;
            }
        }
    }
    return changed ? quotes.take() : text;
}

// The quotation runs. A run turns "[quote=" + V + "]" into "[Iquote=" + V + "]" when V begins with a
// double quote, else into "[Iquote=\"" + V + "\"]": the marker changes where it stands, and at most one
// double quote goes in before the tag's "]". Done as those two small edits, a run copies nothing else;
// the quotes owed to one "]" are counted and written when the copy reaches it. The next run searches
// from V on, as a search of the whole text would: nothing before holds a marker.
std::u16string markAuthors(std::u16string text, std::size_t runs) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 4);
    std::size_t read = 0;                      // text[read..] is not copied yet
    std::size_t owedAt = std::u16string::npos; // the "]" that double quotes are owed to
    std::size_t owed = 0;                      // how many
    const auto copyUpTo = [&](std::size_t to) {
        if (owed > 0 && owedAt < to) {
            out.append(text, read, owedAt - read).append(owed, u'"');
            owed = 0;
            read = owedAt;
        }
        out.append(text, read, to - read);
        read = to;
    };
    // The edits bring no "]" and never move one, so a "]" found for one tag serves every tag before it.
    std::size_t nextEnd = text.find(u']');
    for (std::size_t run = 0; run < runs; ++run) {
        const std::size_t at = text.find(kAuthor, read);
        if (at == text.npos)
            break;
        const std::size_t valueStart = at + kAuthor.size();
        if (nextEnd != text.npos && nextEnd < valueStart)
            nextEnd = text.find(u']', valueStart);
        if (nextEnd == text.npos)
            break;
        // Quotes owed to this tag's "]" stand before it, so they are part of V.
        const bool quoted = valueStart < nextEnd ? text[valueStart] == u'"' : owed > 0 && owedAt == nextEnd;
        copyUpTo(at);
        read = valueStart;
        out.append(kInterim);
        if (quoted)
            continue;
        out += u'"';
        owed = owed > 0 && owedAt == nextEnd ? owed + 1 : 1;
        owedAt = nextEnd;
    }
    copyUpTo(text.size());
    return out;
}

} // namespace

PhpbbCounts CountPhpbbMarkers(std::u16string_view text) {
    return {CountOccurrences(text, kColour), CountOccurrences(text, kUrl),
            CountOccurrences(text, kQuotedAuthor), CountOccurrences(text, kAuthor)};
}

std::array<std::u16string_view, 3> PhpbbReportLines(const PhpbbCounts& c) {
    return {c.colour > 0 ? u"BBcode [COLOR=\"color\"] => [Color=color]" : u"BBcode Color : ok",
            c.url > 0 ? u"BBcode [URL=\"url\"][/url] => [URL=url][/url]" : u"BBcode Url : ok",
            c.author > 0 && c.author != c.quotedAuthor ? u"BBcode [QUOTE=author] => [QUOTE=\"author\"]"
                                                       : u"BBcode Quote : ok"};
}

bool PhpbbNeedsConversion(const PhpbbCounts& c) {
    return c.colour > 0 || c.url > 0 || (c.author > 0 && c.author != c.quotedAuthor);
}

std::u16string PhpbbMessage(const PhpbbCounts& counts, std::u16string_view catalogueText) {
    std::u16string message;
    for (std::u16string_view line : PhpbbReportLines(counts))
        message.append(line).append(kLineEnd);
    message.append(u"---").append(kLineEnd).append(catalogueText);
    return message;
}

std::u16string PhpbbLinkPass(std::u16string text, std::size_t runs) {
    return unquote(runs, std::move(text), u"[url=");
}

std::u16string PhpbbColourPass(std::u16string text, std::size_t runs) {
    return unquote(runs, std::move(text), u"[color=");
}

std::u16string PhpbbQuotePass(std::u16string text) {
    const std::size_t runs = CountOccurrences(text, kAuthor);
    if (runs == 0)
        return text;
    text = markAuthors(std::move(text), runs);
    return ReplaceText(text, kInterim, kAuthor, ReplaceAll | IgnoreCase);
}

std::u16string ConvertForPhpbb(std::u16string text, const PhpbbCounts& counts) {
    text = PhpbbLinkPass(std::move(text), counts.url);
    text = PhpbbColourPass(std::move(text), counts.colour);
    return PhpbbQuotePass(std::move(text));
}

} // namespace markup
