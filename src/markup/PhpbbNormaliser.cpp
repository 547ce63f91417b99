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

// One run on the first exact `marker`: when the tag marker + V + end stands there, it becomes
// make(V). Returns false when nothing was changed.
template <class Make>
bool convertFirst(std::u16string& text, std::u16string_view marker, std::u16string_view end, Make make) {
    const std::size_t at = text.find(marker);
    if (at == text.npos)
        return false;
    const std::size_t valueStart = at + marker.size();
    const std::size_t valueEnd = text.find(end, valueStart);
    if (valueEnd == text.npos)
        return false;
    const std::u16string value = text.substr(valueStart, valueEnd - valueStart);
    text.replace(at, valueEnd + end.size() - at, make(value));
    return true;
}

std::u16string unquote(std::u16string_view marker, std::size_t runs, std::u16string text,
                       std::u16string_view plainMarker) {
    for (std::size_t run = 0; run < runs; ++run) {
        if (!convertFirst(text, marker, u"\"]",
                          [&](const std::u16string& v) { return std::u16string(plainMarker) + v + u"]"; }))
            break;
    }
    return text;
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
    for (std::size_t run = 0; run < runs; ++run) {
        const bool changed = convertFirst(text, kAuthor, u"]", [](const std::u16string& v) {
            if (!v.empty() && v.front() == u'"')
                return std::u16string(kInterim) + v + u"]";
            return std::u16string(kInterim) + u"\"" + v + u"\"]";
        });
        if (!changed)
            break;
    }
    return ReplaceText(text, kInterim, kAuthor, ReplaceAll | IgnoreCase);
}

std::u16string ConvertForPhpbb(std::u16string text, const PhpbbCounts& counts) {
    text = PhpbbLinkPass(std::move(text), counts.url);
    text = PhpbbColourPass(std::move(text), counts.colour);
    return PhpbbQuotePass(std::move(text));
}

} // namespace markup
