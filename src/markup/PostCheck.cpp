// The check of a BBCode-family text before it is posted: tags are read as boards read them (names in any
// letter case, an optional "=value"), matched on a stack, and the values and addresses looked at.
#include "markup/PostCheck.h"

#include "markup/PostCheckParts.h"

#include <algorithm>
#include <array>
#include <optional>

namespace markup {
namespace {

using detail::lower;

// The name is a folded copy; the value stays as written, quotes included. hasValue tells "[url=]",
// whose empty value is reported, from "[url]", whose address is looked for in its content.
struct Tag {
    std::size_t pos = 0; // the "[" or "<"
    std::size_t end = 0; // just after the "]" or ">"
    std::u16string name; // lower case, without "/"
    std::u16string value;
    bool closing = false;
    bool hasValue = false;
};

bool isNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'#' ||
           c == u'*';
}

// A tag at `at` ("[b]", "[/b]", "[url=x]"; in CCM also "<gras>"), or none when the bracket starts no tag.
std::optional<Tag> tagAt(std::u16string_view text, std::size_t at) {
    const char16_t closer = text[at] == u'<' ? u'>' : u']';
    Tag tag;
    tag.pos = at;
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t nameStart = i;
    // A name cut at 24 characters still faces a name character, so the closer test below refuses
    // it: longer names make no tag.
    while (i < text.size() && isNameChar(text[i]) && i - nameStart < 24)
        ++i;
    // "[1]" stays plain text, as a name may not start with a digit. A name that runs to the end of
    // the text stops here too, so text[i] can be read below.
    if (i == nameStart || i >= text.size() || (text[nameStart] >= u'0' && text[nameStart] <= u'9'))
        return std::nullopt;
    tag.name = lower(text.substr(nameStart, i - nameStart));
    if (text[i] == u'=' && !tag.closing && closer == u']') {
        // Whichever comes first decides: "[url=a]" has the value "a", while "[url=a[b]" or a value
        // broken by a line feed is no tag.
        const std::size_t valueEnd = text.find_first_of(u"]\n[", i + 1);
        if (valueEnd == std::u16string_view::npos || text[valueEnd] != u']')
            return std::nullopt;
        tag.hasValue = true;
        tag.value = std::u16string(text.substr(i + 1, valueEnd - i - 1));
        i = valueEnd;
    }
    if (text[i] != closer)
        return std::nullopt;
    tag.end = i + 1;
    return tag;
}

std::u16string unquoted(std::u16string value) {
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        return value.substr(1, value.size() - 2);
    return value;
}

class BoardCheck {
public:
    BoardCheck(Dialect dialect, std::u16string_view text)
        : dialect_(dialect), text_(text), known_(dialect), lines_(text) {}

    std::vector<Finding> run() {
        for (std::size_t at = nextBracket(0); at != std::u16string_view::npos; at = nextBracket(at + 1)) {
            if (std::optional<Tag> tag = tagAt(text_, at)) {
                take(*tag);
                // The loop's step adds one, so the search goes on at tag->end. After a bracket
                // that starts no tag it goes on at the next character, and "[[b]" still gives
                // "[b]".
                at = tag->end - 1;
            }
        }
        for (const Tag& open : stack_)
            add(Problem::NeverClosed, open.pos, open.end);
        // Unclosed tags are added last and content findings carry their opener's position, so the
        // list is out of order here. A stable sort keeps EmptyAddress before NeverClosed for an
        // unclosed "[url=]".
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding& a, const Finding& b) { return a.position < b.position; });
        // The list is moved out of the member, so one object serves one run.
        return std::move(findings_);
    }

private:
    // Most of a text is no markup: one bracket kind is searched on its own, the faster search.
    std::size_t nextBracket(std::size_t from) const {
        return dialect_ == Dialect::CCM ? text_.find_first_of(u"[<", from) : text_.find(u'[', from);
    }

    void take(const Tag& tag) {
        const detail::TagInfo* info = known_.find(tag.name);
        // Inside code only that block's own closer is taken. stack_.back() exists then:
        // insideCode_ is set right after a push, and nothing is pushed or popped until the closer
        // clears it.
        if (insideCode_ && !(tag.closing && tag.name == stack_.back().name))
            return;
        if (!info) {
            add(Problem::UnknownTag, tag.pos, tag.end);
            return;
        }
        if (tag.closing)
            close(tag);
        else
            open(tag, *info);
    }

    void open(const Tag& tag, const detail::TagInfo& info) {
        checkValue(tag);
        // Pushing a tag that has no closing one would report it as never closed.
        if (!info.closes)
            return;
        stack_.push_back(tag);
        insideCode_ = info.code;
    }

    void close(const Tag& tag) {
        // The nearest opener of the name is matched, even below others. In "[b][i][/b][/i]" the
        // "[/b]" reports WrongNesting and takes "[i]" off the stack along with "[b]", so "[/i]"
        // then reports NoOpener.
        const auto match = std::find_if(stack_.rbegin(), stack_.rend(),
                                        [&](const Tag& open) { return open.name == tag.name; });
        if (match == stack_.rend()) {
            add(Problem::NoOpener, tag.pos, tag.end);
            return;
        }
        if (match != stack_.rbegin())
            add(Problem::WrongNesting, tag.pos, tag.end);
        checkContent(*match, tag);
        // next(match).base() is the forward iterator to the matched opener itself, so it goes
        // along with the tags above it. The erase invalidates match, hence checkContent runs
        // first.
        stack_.erase(std::next(match).base(), stack_.end());
        insideCode_ = false;
    }

    void checkValue(const Tag& tag) {
        if (!tag.hasValue)
            return;
        const std::u16string value = unquoted(tag.value);
        if (tag.name == u"url" || tag.name == u"lien")
            checkAddress(value, tag.pos, tag.end, false);
        else if (tag.name == u"color" && !detail::isColour(value))
            add(Problem::UnknownColour, tag.pos, tag.end);
        else if (tag.name == u"size" && !detail::isSize(value))
            add(Problem::BadSize, tag.pos, tag.end);
    }

    // The text between an opener and its closer is the address of [url]x[/url], [img]x[/img], [email].
    void checkContent(const Tag& open, const Tag& close) {
        const bool isLink = (open.name == u"url" || open.name == u"lien") && !open.hasValue;
        if (!isLink && open.name != u"img" && open.name != u"email")
            return;
        const std::u16string_view content = detail::trimmed(text_.substr(open.end, close.pos - open.end));
        checkAddress(content, open.pos, close.end, open.name == u"img");
    }

    void checkAddress(std::u16string_view address, std::size_t from, std::size_t to, bool image) {
        if (address.empty())
            add(Problem::EmptyAddress, from, to);
        else if (address.find_first_of(u" \t\n") != std::u16string_view::npos ||
                 (image && !detail::isWebAddress(address)))
            add(Problem::BadAddress, from, to);
    }

    void add(Problem problem, std::size_t from, std::size_t to) {
        findings_.push_back(
            {problem, from, lines_.lineOf(from), std::u16string(text_.substr(from, to - from))});
    }

    Dialect dialect_;
    std::u16string_view text_;
    detail::KnownTags known_;
    detail::LineIndex lines_;
    std::vector<Tag> stack_;
    bool insideCode_ = false;
    std::vector<Finding> findings_;
};

} // namespace

std::vector<Finding> CheckText(Dialect dialect, std::u16string_view text) {
    if (dialect == Dialect::Markdown)
        return detail::CheckMarkdown(text);
    return BoardCheck(dialect, text).run();
}

} // namespace markup
