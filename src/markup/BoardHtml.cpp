/*
 * Turns a forum post written in a dialect's tags into HTML in a single left-to-right pass. The
 * reading position, the output, a stack of open tags and the depth of closed spoilers are shared
 * by the methods. Plain text is escaped as it is copied, an opening tag writes its HTML and
 * usually leaves its ending on the stack, and a closing tag unwinds the stack. Code blocks and
 * bare addresses skip the stack: they take their content whole, up to their own closing tag.
 * Inside a closed spoiler tags are still read, but their content is not written.
 */
#include "markup/BoardHtml.h"

#include "markup/PostCheckParts.h"

#include <optional>
#include <vector>

namespace markup {
namespace {

using detail::lower;

// The command a tag name stands for in a dialect, from the tables of the toolbar.
std::optional<Command> commandOf(Dialect dialect, std::u16string_view name) {
    // Muxxu's colour button inserts its spoiler: the tag is a spoiler whichever button made it.
    if (name == u"spoil" || name == u"spoiler")
        return PlanCommand(dialect, Command::Spoiler).open ==
                       std::u16string(u"[") + std::u16string(name) + u"]"
                   ? std::optional(Command::Spoiler)
                   : std::nullopt;
    // The first command in enum order whose opening tag has this name wins, so the order of the
    // enum decides when two commands share a tag name.
    for (int c = 0; c <= static_cast<int>(Command::Php); ++c) {
        const auto command = static_cast<Command>(c);
        const CommandPlan plan = PlanCommand(dialect, command);
        std::u16string_view open = plan.open;
        if (plan.kind == CommandKind::AskColour)
            open = u"[color]";
        else if (plan.kind == CommandKind::AskSize)
            open = u"[size]";
        // Declared outside the block below because `open` is only a view: the string must still
        // live when the name is cut out of it.
        std::u16string link;
        if (plan.kind == CommandKind::AskLink) {
            link = LinkTags(dialect, u"x").open;
            open = link;
        }
        if (open.size() < 3)
            continue;
        // The name runs from after the bracket to the first "=", "]" or ">": "[url=x]" gives end 4
        // and the name "url". The name asked for must already be in lower case, as only the
        // table's side is lowered here.
        const std::size_t end = open.find_first_of(u"=]>");
        if (lower(open.substr(1, end - 1)) == name)
            return command;
    }
    return std::nullopt;
}

// With `breaks`, a line break becomes "<br>"; inside <pre> it stays one.
void escapeInto(std::u16string& out, std::u16string_view text, bool breaks = true) {
    // One pass over the characters, so nothing is escaped twice, and an entity typed in the post
    // shows as typed: "&lt;" becomes "&amp;lt;". Quotes are escaped too, because the result also
    // goes into attribute values.
    for (char16_t c : text) {
        switch (c) {
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'&':
            out += u"&amp;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        case u'\n':
            out += breaks ? std::u16string_view(u"<br>") : std::u16string_view(u"\n");
            break;
        default:
            out += c;
        }
    }
}

std::u16string escaped(std::u16string_view text) {
    std::u16string out;
    escapeInto(out, text);
    return out;
}

// Takes off one pair of quotes at most; the size check keeps a lone quote from counting as both
// ends. A value of just two quotes comes out empty, and [url=""] is then read like [url].
std::u16string unquoted(std::u16string_view value) {
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        value = value.substr(1, value.size() - 2);
    return std::u16string(value);
}

// Sizes below 20 in points (the toolbar quotes them), from 20 in percent; anything else leaves the size.
std::u16string sizeHtml(const std::u16string& value) {
    if (!detail::isSize(value))
        return u"<span>";
    // Both sides have two characters in the text comparison, so for digits it agrees with the
    // numbers: "9" and "19" are points, "20" and "150" percent.
    const bool points = value.size() < 2 || (value.size() == 2 && value < u"20");
    return u"<span style=\"font-size:" + value + (points ? u"pt" : u"%") + u"\">";
}

std::u16string listHtml(Command command, const std::u16string& value, std::u16string& close) {
    // Only a plain list without a value gets bullets. [list=a] gives an <ol> of type "a", and a
    // numbered list without a value falls back to type "1".
    const bool numbered = !value.empty() || command != Command::List;
    close = numbered ? u"</ol>" : u"</ul>";
    if (!numbered)
        return u"<ul>";
    std::u16string type = value.empty() ? std::u16string(u"1") : value;
    if (command == Command::LetteredList)
        type = u"a";
    return u"<ol type=\"" + escaped(type) + u"\">";
}

// The colour that a tag of its own stands for: IDN's [#FF0000], SLT's [rouge], [bleu] and [vert].
std::u16string namedColour(Dialect dialect, const std::u16string& name) {
    // The name arrives in lower case, so [#FF0000] yields "#ff0000". An empty result means that
    // the tag is no colour, and the caller then looks it up as a command.
    if (dialect == Dialect::IDN && name.starts_with(u"#") && detail::isColour(name))
        return name;
    if (dialect != Dialect::SLT)
        return {};
    if (name == u"rouge")
        return u"red";
    if (name == u"bleu")
        return u"blue";
    return name == u"vert" ? u"green" : u"";
}

// A tag waiting for its end. An empty `close` is the mark of a closed spoiler: other tags without
// an ending are not put on the stack, and closeTag relies on that to lower the hidden depth.
struct Open {
    std::u16string name;
    std::u16string close; // the HTML that ends it
};

// Good for one run, which moves the output out and leaves the position at the end. It keeps a view
// of the text and a reference to the options, so both must outlive it.
class Renderer {
public:
    Renderer(Dialect dialect, std::u16string_view text, const BoardHtmlOptions& options)
        : dialect_(dialect), text_(text), options_(options) {}

    std::u16string run();

private:
    bool tagAt(std::size_t at);
    std::optional<std::u16string> openHtml(Command command, const std::u16string& value,
                                           std::u16string& close);
    std::u16string spoilerHead(std::u16string& close);
    void closeTag(std::u16string_view name, std::size_t at, std::size_t end);
    void codeBlock(std::size_t from, const std::u16string& name);
    void addressElement(Command command, const std::u16string& name);
    std::u16string contentUpTo(std::u16string_view name, std::size_t from, std::size_t& end) const;

    Dialect dialect_;
    std::u16string_view text_;
    const BoardHtmlOptions& options_;
    std::u16string out_;
    std::vector<Open> stack_;
    std::size_t i_ = 0;
    int spoilers_ = 0;
    int hiddenDepth_ = 0; // inside a closed spoiler: nothing shows
};

std::u16string Renderer::run() {
    const std::u16string_view starts = dialect_ == Dialect::CCM ? u"[<" : u"[";
    // Start of the text not yet written. It catches up with i_ after every bracket, so what
    // follows the loop is just the tail.
    std::size_t plain = 0;
    while (i_ < text_.size()) {
        const std::size_t at = text_.find_first_of(starts, i_);
        if (at == std::u16string_view::npos)
            break;
        if (hiddenDepth_ == 0)
            escapeInto(out_, text_.substr(plain, at - plain));
        i_ = at;
        // On false the bracket alone becomes text and the scan resumes right behind it, so in
        // "[[b]" the second bracket still opens bold.
        if (!tagAt(at)) {
            if (hiddenDepth_ == 0)
                escapeInto(out_, text_.substr(at, 1));
            ++i_;
        }
        plain = i_;
    }
    if (hiddenDepth_ == 0)
        escapeInto(out_, text_.substr(plain));
    // Tags never closed are ended here from the innermost out: "[b][i]x" ends with "</i></b>".
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        out_ += it->close;
    return std::move(out_);
}

// Reads the tag at `at`; false when the bracket starts none this dialect knows.
bool Renderer::tagAt(std::size_t at) {
    const char16_t closer = text_[at] == u'<' ? u'>' : u']';
    // The search also stops at a line feed, so a tag must end on the line it starts on; a stray
    // bracket cannot swallow the lines after it.
    const std::size_t end = text_.find_first_of(closer == u']' ? u"]\n" : u">\n", at + 1);
    if (end == std::u16string_view::npos || text_[end] != closer)
        return false;
    std::u16string_view inside = text_.substr(at + 1, end - at - 1);
    const bool closing = !inside.empty() && inside.front() == u'/';
    if (closing)
        inside.remove_prefix(1);
    const std::size_t eq = inside.find(u'=');
    const std::u16string name = lower(inside.substr(0, eq));
    const std::u16string value = eq == std::u16string_view::npos ? u"" : unquoted(inside.substr(eq + 1));
    if (closing) {
        closeTag(name, at, end + 1);
        return true;
    }
    const std::u16string named = namedColour(dialect_, name);
    // A named colour is handled as the colour command with that name as its value, but goes on the
    // stack under its own name, so [rouge] is ended by [/rouge].
    const std::optional<Command> command =
        named.empty() ? commandOf(dialect_, name) : std::optional(Command::Colour);
    if (!command)
        return false;
    // Must come before the calls below: they read their content from i_ and then move it past the
    // closing tag.
    i_ = end + 1;
    if (*command == Command::Code || *command == Command::CodeBox || *command == Command::Php) {
        codeBlock(i_, name);
        return true;
    }
    if (*command == Command::Image || *command == Command::Email ||
        (*command == Command::Link && value.empty())) {
        addressElement(*command, name);
        return true;
    }
    std::u16string close;
    // Taken before openHtml, which raises the depth for a closed spoiler. Read afterwards, it
    // would suppress the spoiler's own head, the link that opens it.
    const bool hidden = hiddenDepth_ > 0;
    const std::optional<std::u16string> html = openHtml(*command, named.empty() ? value : named, close);
    if (!html)
        return true;
    if (!hidden)
        out_ += *html;
    // A closed spoiler goes on the stack in spite of its empty ending; without the entry its
    // closing tag would find no match and the rest of the post would stay hidden.
    if (!close.empty() || *command == Command::Spoiler)
        stack_.push_back({name, close});
    return true;
}

std::optional<std::u16string> Renderer::openHtml(Command command, const std::u16string& value,
                                                 std::u16string& close) {
    switch (command) {
    case Command::Bold:
        close = u"</b>";
        return u"<b>";
    case Command::Italic:
        close = u"</i>";
        return u"<i>";
    case Command::Underline:
        close = u"</u>";
        return u"<u>";
    case Command::Strike:
        close = u"</s>";
        return u"<s>";
    case Command::Colour: {
        close = u"</span>";
        // A colour the browser would not know is left out rather than passed on.
        return detail::isColour(value) ? u"<span style=\"color:" + value + u"\">" : u"<span>";
    }
    case Command::Size:
        close = u"</span>";
        return sizeHtml(value);
    case Command::List:
    case Command::LetteredList:
    case Command::NumberedList:
        return listHtml(command, value, close);
    case Command::ListItem:
        return u"<li>";
    case Command::Quote: {
        close = u"</td></tr></table>";
        const std::u16string head =
            value.empty() ? options_.quoteCaption : options_.quoteCaption + u" (" + value + u")";
        return u"<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\" width=\"100%\"><tr><td><b>" +
               escaped(head) + u"</b><br>";
    }
    case Command::Link:
        close = u"</a>";
        return u"<a href=\"" + escaped(value) + u"\">";
    case Command::Left:
        close = u"</div>";
        return u"<div align=\"left\">";
    case Command::Centre:
        close = u"</div>";
        return u"<div align=\"center\">";
    case Command::Right:
        close = u"</div>";
        return u"<div align=\"right\">";
    case Command::Indent:
        close = u"</blockquote>";
        return u"<blockquote>";
    case Command::Subscript:
        close = u"</sub>";
        return u"<sub>";
    case Command::Superscript:
        close = u"</sup>";
        return u"<sup>";
    case Command::Spoiler:
        return spoilerHead(close);
    default:
        return std::nullopt;
    }
}

// A spoiler shows its head as a link; its content only when opened.
std::u16string Renderer::spoilerHead(std::u16string& close) {
    // Numbers run from 0 in order of appearance. Spoilers inside a closed one count too, so
    // opening one does not renumber those after it, and the numbers in `openSpoilers` keep their
    // meaning between renderings.
    const int n = spoilers_++;
    const bool open = options_.openSpoilers.count(n) > 0;
    const std::string number = std::to_string(n);
    const std::u16string head = u"<a href=\"spoiler:" + std::u16string(number.begin(), number.end()) +
                                u"\">" + (open ? u"\u25BC " : u"\u25B6 ") + escaped(options_.spoilerCaption) +
                                u"</a>";
    if (!open) {
        ++hiddenDepth_;
        close = u"";
        return head;
    }
    close = u"</td></tr></table>";
    return head + u"<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\" width=\"100%\"><tr><td>";
}

void Renderer::closeTag(std::u16string_view name, std::size_t at, std::size_t end) {
    auto match = stack_.rbegin();
    while (match != stack_.rend() && match->name != name)
        ++match;
    // Nothing open has this name: the closing tag is shown as typed, and the stack stays as it is.
    if (match == stack_.rend()) {
        if (hiddenDepth_ == 0)
            escapeInto(out_, text_.substr(at, end - at));
        i_ = end;
        return;
    }
    // Closing over others closes them too, as boards do.
    const auto first = std::next(match).base();
    // Runs from the innermost entry down to the match, included. For "[b][i]x[/b]" it writes
    // "</i></b>" and both entries go, so a later [/i] shows as text.
    for (auto it = stack_.end(); it != first;) {
        --it;
        const bool spoilerClosed = it->close.empty() && hiddenDepth_ > 0;
        if (hiddenDepth_ == 0 || (spoilerClosed && hiddenDepth_ == 1))
            out_ += it->close;
        // Lowered only after the write test, so endings inside the spoiler are skipped and those
        // outside are written. In "[b][spoiler][i]x[/b]" with the spoiler closed, the italic
        // ending is dropped, the depth falls to 0, and "</b>" is written.
        if (spoilerClosed)
            --hiddenDepth_;
    }
    stack_.erase(first, stack_.end());
    i_ = end;
}

std::u16string Renderer::contentUpTo(std::u16string_view name, std::size_t from, std::size_t& end) const {
    const std::u16string closer = u"[/" + std::u16string(name) + u"]";
    std::size_t at = from;
    while (at < text_.size()) {
        at = text_.find(u"[/", at);
        if (at == std::u16string_view::npos)
            break;
        // Compared in lower case because `name` is, so [/CODE] ends [code]. The first match ends
        // the content; the same tag nested inside is not counted.
        if (lower(text_.substr(at, closer.size())) == closer) {
            end = at + closer.size();
            return std::u16string(text_.substr(from, at - from));
        }
        at += 2;
    }
    // Without a closing tag the content is all the rest of the text, and the caller's position
    // moves to the end.
    end = text_.size();
    return std::u16string(text_.substr(from));
}

// [img]address[/img], [url]address[/url], [email]address[/email]: the content is the address.
void Renderer::addressElement(Command command, const std::u16string& name) {
    std::size_t end = 0;
    const std::u16string address = std::u16string(detail::trimmed(contentUpTo(name, i_, end)));
    // Moved even when hidden, so that the address is skipped and not read again as text or tags.
    i_ = end;
    if (hiddenDepth_ > 0)
        return;
    if (command == Command::Image)
        out_ += u"<img src=\"" + escaped(address) + u"\">";
    else
        out_ += std::u16string(u"<a href=\"") + (command == Command::Email ? u"mailto:" : u"") +
                escaped(address) + u"\">" + escaped(address) + u"</a>";
}

void Renderer::codeBlock(std::size_t from, const std::u16string& name) {
    std::size_t end = 0;
    const std::u16string code = contentUpTo(name, from, end);
    i_ = end;
    if (hiddenDepth_ > 0)
        return;
    out_ += u"<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\" width=\"100%\"><tr><td><b>" +
            escaped(options_.codeCaption) + u"</b><pre>";
    // Tags in the code were never read, so [b] shows as typed; line feeds stay because <pre>
    // already breaks lines at them.
    escapeInto(out_, code, false);
    out_ += u"</pre></td></tr></table>";
}

} // namespace

std::u16string BoardToHtml(Dialect dialect, std::u16string_view text, const BoardHtmlOptions& options) {
    return Renderer(dialect, text, options).run();
}

} // namespace markup
