/*
 * Holds what the board and Markdown checks have in common: folding and trimming of text, tests of
 * colours, sizes and addresses, a table of known tags, and the way from an offset to its line. The
 * tag table is filled once, by asking PlanCommand for each command of the dialect, so the tags
 * accepted follow from those the commands insert. Lookups expect a name already folded by lower.
 * Line starts are gathered only when a first finding asks for its line.
 */
#include "markup/PostCheckParts.h"

#include <algorithm>
#include <array>

namespace markup::detail {

// Only A to Z are folded; accented letters stay as they are, and the length never changes.
std::u16string lower(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

// The result is a view into the caller's text, which must outlive it.
std::u16string_view trimmed(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(u" \t\n");
    if (first == std::u16string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u" \t\n") - first + 1);
}

namespace {

bool isHex(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The colour names boards pass on to the browser; the sixteen of HTML and the common others.
constexpr std::array<std::u16string_view, 30> kColourNames{
    u"black",   u"silver",  u"gray",     u"grey",      u"white",      u"maroon", u"red",    u"purple",
    u"fuchsia", u"green",   u"lime",     u"olive",     u"yellow",     u"navy",   u"blue",   u"teal",
    u"aqua",    u"orange",  u"pink",     u"brown",     u"gold",       u"violet", u"indigo", u"cyan",
    u"magenta", u"darkred", u"darkblue", u"darkgreen", u"darkorange", u"crimson"};

// The name inside an opening text: "[b]" gives "b", "[list=a]" "list", "<gras>" "gras".
std::u16string_view nameIn(std::u16string_view openText) {
    if (openText.size() < 3)
        return {};
    const std::size_t end = openText.find_first_of(u"=]>");
    return openText.substr(1, end == std::u16string_view::npos ? openText.size() - 1 : end - 1);
}

} // namespace

bool isColour(std::u16string_view value) {
    // Sizes 4 and 7 are "#" with three or six digits, so a lone "#" or "#12345" fails.
    if (!value.empty() && value.front() == u'#')
        return (value.size() == 4 || value.size() == 7) && std::all_of(value.begin() + 1, value.end(), isHex);
    const std::u16string name = lower(value);
    return std::find(kColourNames.begin(), kColourNames.end(), name) != kColourNames.end();
}

bool isSize(std::u16string_view value) {
    // Three digits at most keep n below 1000, so the sum cannot overflow. "012" passes as 12; "0"
    // and "201" fail in the range test.
    if (value.empty() || value.size() > 3 ||
        !std::all_of(value.begin(), value.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
        return false;
    int n = 0;
    for (char16_t c : value)
        n = n * 10 + (c - u'0');
    return n >= 1 && n <= 200;
}

bool isWebAddress(std::u16string_view address) {
    const std::u16string start = lower(address.substr(0, 8));
    return start.starts_with(u"http://") || start.starts_with(u"https://");
}

KnownTags::KnownTags(Dialect dialect) : dialect_(dialect) {
    // The loop ends at Php: a Command numbered above it would add no tag here.
    for (int c = 0; c <= static_cast<int>(Command::Php); ++c) {
        const CommandPlan plan = PlanCommand(dialect, static_cast<Command>(c));
        switch (plan.kind) {
        case CommandKind::Insert:
            // A plan without closing text gives a tag that the board check never puts on its
            // stack.
            add(plan.open, !plan.close.empty());
            break;
        case CommandKind::AskColour:
            add(u"[color]", true);
            break;
        case CommandKind::AskLink:
            add(LinkTags(dialect, u"x").open, true);
            break;
        case CommandKind::AskSize:
            add(u"[size]", true);
            break;
        default:
            break;
        }
    }
    if (dialect == Dialect::SLT)
        for (std::u16string_view named : {u"[rouge]", u"[bleu]", u"[vert]"})
            add(named, true);
}

void KnownTags::add(std::u16string_view openText, bool closes) {
    const std::u16string name = lower(nameIn(openText));
    // The first entry for a name wins, and its closes and code stay. Only the constructor adds, so
    // the pointers find gives into tags_ are not upset by later growth.
    if (name.empty() || find(name))
        return;
    const bool code = name == u"code" || name == u"cpp" || name == u"php" || name == u"codebox";
    // CCM's "<code>" is its colour button's tag, not a code block.
    tags_.push_back({name, closes, code && openText.front() == u'['});
}

const TagInfo* KnownTags::find(std::u16string_view name) const {
    for (const TagInfo& tag : tags_)
        if (tag.name == name)
            return &tag;
    // IDN writes colours as tags of their own: [#FF0000]...[/#FF0000].
    static const TagInfo idnColour{u"#", true, false};
    // The test for "#" matters, as isColour also accepts names and "[red]" would pass. The entry
    // is shared by all codes, but closers are matched on the tag's own name: "[/#00FF00]" does not
    // close "[#FF0000]".
    if (dialect_ == Dialect::IDN && !name.empty() && name.front() == u'#' && isColour(name))
        return &idnColour;
    return nullptr;
}

std::size_t LineIndex::lineOf(std::size_t position) {
    // Empty means not yet built, as the first line's start at 0 is stored even for an empty text.
    if (starts_.empty()) {
        starts_.push_back(0);
        for (std::size_t nl = text_.find(u'\n'); nl != std::u16string_view::npos;
             nl = text_.find(u'\n', nl + 1))
            starts_.push_back(nl + 1);
    }
    // The number of starts at or before the position is the line. "ab\ncd" has starts 0 and 3:
    // position 2, the line feed, gives 1 and position 3 gives 2.
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), position) -
                                    starts_.begin());
}

} // namespace markup::detail
