#include "markup/PhpbbNormaliser.h"

#include "markup/ReplaceText.h"
#include "markup/TextHelpers.h"

namespace markup {
namespace {

constexpr std::u16string_view kColour = u"[color=\"";
constexpr std::u16string_view kUrl = u"[url=\"";
constexpr std::u16string_view kQuotedAuthor = u"[quote=\"";
constexpr std::u16string_view kAuthor = u"[quote=";
constexpr std::u16string_view kInterim = u"[Iquote=";
constexpr std::u16string_view kLineEnd = u"\r\n";

// Runs `runs` times, each run on the first exact `marker` of the text as the previous run left it: the
// tag marker + V + end becomes head + tail(V); a run that finds no such tag ends the loop. The tail may
// hold markers, so the next run searches it again, as a search of the whole text would; it is never
// longer than the tag minus the head, so it is written back over the tag's own characters and nothing
// before it is searched or moved again. The head must hold no marker and begin none.
template <class Tail>
std::u16string convertRuns(std::u16string text, std::size_t runs, std::u16string_view marker,
                           std::u16string_view end, std::u16string_view head, Tail tail) {
    std::u16string out;
    std::size_t read = 0; // text[read..] is the rest of the text as the previous run left it
    bool changed = false;
    for (std::size_t run = 0; run < runs; ++run) {
        const std::size_t at = text.find(marker, read);
        if (at == text.npos)
            break;
        const std::size_t valueStart = at + marker.size();
        const std::size_t valueEnd = text.find(end, valueStart);
        if (valueEnd == text.npos)
            break;
        if (!changed)
            out.reserve(text.size() + text.size() / 4);
        changed = true;
        out.append(text, read, at - read).append(head);
        const std::u16string rest = tail(std::u16string_view(text).substr(valueStart, valueEnd - valueStart));
        read = valueEnd + end.size() - rest.size();
        rest.copy(text.data() + read, rest.size());
    }
    if (!changed)
        return text;
    out.append(text, read);
    return out;
}

std::u16string unquote(std::u16string_view marker, std::size_t runs, std::u16string text,
                       std::u16string_view plainMarker) {
    return convertRuns(std::move(text), runs, marker, u"\"]", u"", [&](std::u16string_view v) {
        return std::u16string(plainMarker).append(v).append(u"]");
    });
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
    return unquote(kUrl, runs, std::move(text), u"[url=");
}

std::u16string PhpbbColourPass(std::u16string text, std::size_t runs) {
    return unquote(kColour, runs, std::move(text), u"[color=");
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
