/*
 * Turns a toolbar or "..." menu command and a dialect into the text to insert, and a dialect into
 * the toolbar's captions and styles. The answers come mostly from constexpr tables indexed by the
 * dialect's enum value, so their order is part of the data and static_assert checks guard it at
 * build time. PlanCommand comes first: its plan either carries the texts or says what to ask, and
 * ColourTags, LinkTags or SizeTags then build a pair from the answer for WrapSelection to put
 * around the selection. No state is kept between calls, and returned views point to string
 * literals.
 */
#include "markup/Dialects.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace markup {
namespace {

// What one command does in one dialect. Both texts stay empty for the kinds that need an answer
// first or are not offered.
struct Cell {
    CommandKind kind;
    std::u16string_view open;
    std::u16string_view close;
};

constexpr Cell tags(std::u16string_view open, std::u16string_view close) {
    return {CommandKind::Insert, open, close};
}
constexpr Cell kHidden{CommandKind::NotOffered, {}, {}};
// The three Ask kinds carry no texts because these depend on the user's answer; ColourTags,
// LinkTags and SizeTags build them afterwards.
constexpr Cell kColour{CommandKind::AskColour, {}, {}};
constexpr Cell kLink{CommandKind::AskLink, {}, {}};
constexpr Cell kSize{CommandKind::AskSize, {}, {}};
constexpr Cell prefix(std::u16string_view lineStart) {
    return {CommandKind::PrefixLines, lineStart, {}};
}
// The single backticks only stand for the command: MarkdownEdit ignores them and works out the
// delimiters from the selection.
constexpr Cell kCodeSpan{CommandKind::CodeSpan, u"`", u"`"};

// A cell belongs to a dialect by position alone, so a new dialect needs its cell at the same place
// in each row. The same tag can differ in meaning between columns: "[s]" strikes in BBcode but
// underlines in Aceboard.
struct CommandRow {
    Command command;
    std::array<Cell, kDialectCount> cells; // in the order of kDialectMenu
};

constexpr Cell kBold = tags(u"[b]", u"[/b]");
constexpr Cell kItalic = tags(u"[i]", u"[/i]");
constexpr Cell kList = tags(u"[list]", u"[/list]");
// The item tag has no closer. An empty `close` is allowed, since WrapSelection then appends
// nothing and the build check looks at `open` alone.
constexpr Cell kItem = tags(u"[*]", u"");
constexpr Cell kImage = tags(u"[img]", u"[/img]");
constexpr Cell kQuote = tags(u"[quote]", u"[/quote]");
constexpr Cell kCode = tags(u"[code]", u"[/code]");

// The last column is Markdown's: what GitHub, Discourse and Reddit take. Underline, colour and size
// have no Markdown form.
constexpr std::array<CommandRow, 12> kToolbarCommands = {{
    {Command::Bold,
     {kBold, tags(u"<gras>", u"</gras>"), kBold, kBold, tags(u"[g]", u"[/g]"), tags(u"[g]", u"[/g]"),
      tags(u"**", u"**")}},
    {Command::Italic,
     {kItalic, tags(u"<ital>", u"</ital>"), kItalic, kItalic, kItalic, kItalic, tags(u"*", u"*")}},
    {Command::Underline,
     {tags(u"[u]", u"[/u]"), tags(u"<souligne>", u"</souligne>"), tags(u"[u]", u"[/u]"),
      tags(u"[u]", u"[/u]"), tags(u"[s]", u"[/s]"), kHidden, kHidden}},
    {Command::Strike,
     {tags(u"[s]", u"[/s]"), kHidden, tags(u"[s]", u"[/s]"), tags(u"[strike]", u"[/strike]"),
      tags(u"[no]", u"[/no]"), kHidden, tags(u"~~", u"~~")}},
    {Command::Colour,
     {kColour, tags(u"<code>", u"</code>"), kColour, kColour, kColour, tags(u"[spoil]", u"[/spoil]"),
      kHidden}},
    {Command::List, {kList, kHidden, kList, kList, kList, tags(u"[mod]", u"[/mod]"), prefix(u"- ")}},
    {Command::ListItem, {kItem, kHidden, kItem, kItem, kItem, kHidden, prefix(u"1. ")}},
    {Command::Image, {kImage, kHidden, kImage, kImage, kImage, kHidden, tags(u"![](", u")")}},
    {Command::Quote, {kQuote, kHidden, kQuote, kQuote, kQuote, tags(u"[cite]", u"[/cite]"), prefix(u"> ")}},
    {Command::Link, {kLink, kHidden, kLink, kLink, kLink, kLink, kLink}},
    {Command::Code, {kCode, kHidden, kCode, tags(u"[cpp]", u"[/cpp]"), kCode, kHidden, kCodeSpan}},
    {Command::Size, {kSize, kHidden, kSize, kSize, kSize, kHidden, kHidden}},
}};

// The item's caption doubles as the opening tag that PlanCommand inserts, so changing a caption
// changes the inserted text too.
struct MenuRow {
    PopupItem item;
    std::u16string_view close;
};

constexpr std::array<MenuRow, 12> kTagMenu = {{
    {{Command::Left, u"[left]", false}, u"[/left]"},
    {{Command::Centre, u"[center]", false}, u"[/center]"},
    {{Command::Right, u"[right]", false}, u"[/right]"},
    {{Command::CodeBox, u"[codebox]", false}, u"[/codebox]"},
    {{Command::Email, u"[email]", false}, u"[/email]"},
    {{Command::Indent, u"[indent]", false}, u"[/indent]"},
    {{Command::LetteredList, u"[list=a]", true}, u"[/list]"},
    {{Command::NumberedList, u"[list=1]", false}, u"[/list]"},
    {{Command::Spoiler, u"[spoiler]", false}, u"[/spoiler]"},
    {{Command::Subscript, u"[sub]", false}, u"[/sub]"},
    {{Command::Superscript, u"[sup]", false}, u"[/sup]"},
    {{Command::Php, u"[php]", false}, u"[/php]"},
}};

// Copies the public part out of kTagMenu at compile time, so that the menu shown and the tags
// inserted cannot drift apart.
constexpr std::array<PopupItem, 12> popupItems() {
    std::array<PopupItem, 12> items{};
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = kTagMenu[i].item;
    return items;
}
constexpr std::array<PopupItem, 12> kPopupItems = popupItems();

constexpr ButtonLook look(Command command, std::u16string_view caption, unsigned style = Plain) {
    return {command, caption, style, true};
}
// Works on a copy and keeps the caption, because everyDialectHasALook refuses an empty caption
// even on a button that is not shown.
constexpr ButtonLook hidden(ButtonLook b) {
    b.visible = false;
    return b;
}

// The buttons common to every dialect that shows them, in the order the switch applies them.
constexpr ButtonLook kU = look(Command::Underline, u"u", Underline);
constexpr ButtonLook kCouleur = look(Command::Colour, u"Couleur");
constexpr ButtonLook kList2 = look(Command::List, u"Liste");
constexpr ButtonLook kCrochet = look(Command::ListItem, u"[*]");
constexpr ButtonLook kImg = look(Command::Image, u"Img");
constexpr ButtonLook kButton8 = look(Command::Strike, u"s", StrikeOut);
constexpr ButtonLook kQuoteButton = look(Command::Quote, u"Citation");
constexpr ButtonLook kUrl = look(Command::Link, u"URL");
constexpr ButtonLook kCodeButton = look(Command::Code, u"Code");
constexpr ButtonLook kTaille = look(Command::Size, u"Taille");

constexpr std::u16string_view identifierOf(Dialect dialect) {
    return kDialectMenu[static_cast<std::size_t>(dialect)].identifier;
}

// The look of the dialects that show all twelve buttons; they differ only in the caption of the
// bold one.
constexpr DialectLook standardLook(Dialect dialect, std::u16string_view bold) {
    return {identifierOf(dialect),
            {look(Command::Bold, bold, Bold), look(Command::Italic, u"i", Italic), kU, kCouleur, kList2,
             kCrochet, kImg, kButton8, kQuoteButton, kUrl, kCodeButton, kTaille}};
}

// A hidden button here goes with a NotOffered cell for the same dialect in kToolbarCommands, so
// change both together. Captions follow what is inserted: the Colour button of CCM reads "Code"
// because its cell inserts <code>.
constexpr std::array<DialectLook, kDialectCount> kLooks = {{
    standardLook(Dialect::BBcode, u"b"),
    {identifierOf(Dialect::CCM),
     {look(Command::Bold, u"B", Bold), look(Command::Italic, u"I", Italic),
      look(Command::Underline, u"S", Underline), look(Command::Colour, u"Code"), hidden(kList2),
      hidden(kCrochet), hidden(kImg), hidden(kButton8), hidden(kQuoteButton), hidden(kUrl),
      hidden(kCodeButton), hidden(kTaille)}},
    standardLook(Dialect::SLT, u"b"),
    standardLook(Dialect::IDN, u"b"),
    standardLook(Dialect::Aceboard, u"G"),
    {identifierOf(Dialect::Muxxu),
     {look(Command::Bold, u"G", Bold), look(Command::Italic, u"I"), hidden(kU),
      look(Command::Colour, u"Spoil"), look(Command::List, u"Mod"), hidden(kCrochet), hidden(kImg),
      hidden(kButton8), look(Command::Quote, u"Cite"), look(Command::Link, u"Lien"), hidden(kCodeButton),
      hidden(kTaille)}},
    {identifierOf(Dialect::Markdown),
     {look(Command::Bold, u"b", Bold), look(Command::Italic, u"i", Italic), hidden(kU), hidden(kCouleur),
      kList2, look(Command::ListItem, u"1."), kImg, kButton8, kQuoteButton, kUrl, kCodeButton,
      hidden(kTaille)}},
}};

// A row left out of a table would be filled with empty texts and pass unnoticed until a user picked the
// dialect; these checks make it a build error instead.
constexpr bool menuFollowsTheEnum() {
    // The enum value serves as a row index throughout, so row d has to hold the dialect whose
    // value is d.
    for (std::size_t d = 0; d < kDialectCount; ++d)
        if (kDialectMenu[d].dialect != static_cast<Dialect>(d) || kDialectMenu[d].identifier.empty())
            return false;
    return true;
}
static_assert(menuFollowsTheEnum(), "kDialectMenu lists the dialects in the order of Dialect");

// A forgotten cell is zero-initialised, which makes its kind Insert, the first enumerator, with an
// empty `open`. That pair is what gets caught here, so Insert has to stay first in CommandKind and
// a real Insert cell needs an opening text.
constexpr bool everyCommandHasACellPerDialect() {
    for (const CommandRow& row : kToolbarCommands)
        for (const Cell& cell : row.cells)
            if (cell.kind == CommandKind::Insert && cell.open.empty())
                return false;
    return true;
}
static_assert(everyCommandHasACellPerDialect(), "each row of kToolbarCommands needs a cell per dialect");

constexpr bool everyDialectHasALook() {
    for (std::size_t d = 0; d < kDialectCount; ++d) {
        // A look has no Dialect of its own, so the identifier is what shows that it sits in the
        // right row.
        if (kLooks[d].identifier != kDialectMenu[d].identifier)
            return false;
        for (const ButtonLook& button : kLooks[d].buttons)
            if (button.caption.empty())
                return false;
    }
    return true;
}
static_assert(everyDialectHasALook(), "kLooks needs a look per dialect, in menu order");

// Of the "..." menu, Markdown has only the numbered list and the code block.
CommandPlan markdownMenuPlan(Command command) {
    switch (command) {
    case Command::NumberedList:
        return CommandPlan{CommandKind::PrefixLines, u"1. ", {}};
    case Command::CodeBox:
        return CommandPlan{CommandKind::CodeSpan, u"`", u"`"};
    default:
        return CommandPlan{CommandKind::NotOffered, {}, {}};
    }
}

// No range check: the result is a valid index only for a declared Dialect value.
std::size_t column(Dialect dialect) {
    return static_cast<std::size_t>(dialect);
}

// A whole number as the size box accepts it: leading blanks, an optional sign, decimal digits, 32 bits.
std::optional<long long> wholeNumber(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // Empty text, blanks alone or a lone sign end here, as at least one digit is required.
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        // Trailing blanks are refused too: " 12" passes, "12 " does not.
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i] - u'0');
        // Checking after each digit keeps a long input from overflowing `value`. One more than
        // INT_MAX is let through because "-2147483648" is valid; without the minus sign, the test
        // after the loop rejects it.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > INT_MAX)
        return std::nullopt;
    return value;
}

} // namespace

std::u16string_view DialectIdentifier(Dialect dialect) {
    return kDialectMenu[column(dialect)].identifier;
}

std::optional<Dialect> DialectFromIdentifier(std::u16string_view identifier) {
    for (const DialectMenuItem& item : kDialectMenu)
        if (item.identifier == identifier)
            return item.dialect;
    return std::nullopt;
}

std::optional<Dialect> DialectFromIndex(int index) {
    // The test comes before the cast, which would turn a negative index into a huge one.
    if (index < 0 || index >= static_cast<int>(kDialectCount))
        return std::nullopt;
    return kDialectMenu[static_cast<std::size_t>(index)].dialect;
}

int DialectIndex(Dialect dialect) {
    return static_cast<int>(column(dialect));
}

// The order of the lookups matters: the toolbar table has a cell for each dialect, while the "..."
// menu has one set of tags with exceptions that must be handled before it is searched.
CommandPlan PlanCommand(Dialect dialect, Command command) {
    for (const CommandRow& row : kToolbarCommands) {
        if (row.command == command) {
            const Cell& cell = row.cells[column(dialect)];
            return CommandPlan{cell.kind, cell.open, cell.close};
        }
    }
    // Without this exception the menu table would give [spoiler], which is not this dialect's tag.
    if (command == Command::Spoiler && dialect == Dialect::Muxxu)
        return CommandPlan{CommandKind::Insert, u"[spoil]", u"[/spoil]"};
    // Has to return before the loop below, or Markdown text would receive tags such as [left].
    if (dialect == Dialect::Markdown)
        return markdownMenuPlan(command);
    for (const MenuRow& row : kTagMenu) {
        if (row.item.command == command)
            return CommandPlan{CommandKind::Insert, row.item.caption, row.close};
    }
    return CommandPlan{CommandKind::NotOffered, {}, {}};
}

std::u16string ColourCode(Rgb colour) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::u16string code = u"#";
    for (std::uint8_t component : {colour.red, colour.green, colour.blue}) {
        // The high four bits give the first digit and the low four the second: 64 is 0x40, so it
        // becomes "40".
        code += static_cast<char16_t>(kHex[component >> 4]);
        code += static_cast<char16_t>(kHex[component & 15]);
    }
    return code;
}

TagPair ColourTags(Dialect dialect, Rgb colour) {
    const std::u16string code = ColourCode(colour);
    // There is no default case, so that a compiler can warn when a new Dialect value is not
    // handled. The cases that break share the [color=...] pair at the end.
    switch (dialect) {
    case Dialect::CCM:
        return {u"<code>", u"</code>"};
    case Dialect::Muxxu:
        return {u"[spoil]", u"[/spoil]"};
    case Dialect::IDN:
        // The closing tag repeats the code, unlike the [/color] of the general form.
        return {u"[" + code + u"]", u"[/" + code + u"]"};
    case Dialect::SLT:
        // Only these exact codes have a name; a near red such as #FE0000 falls through to
        // [color=#FE0000].
        if (code == u"#FF0000")
            return {u"[rouge]", u"[/rouge]"};
        if (code == u"#0000FF")
            return {u"[bleu]", u"[/bleu]"};
        if (code == u"#00FF00" || code == u"#00FF40" || code == u"#00FF80" || code == u"#80FF80")
            return {u"[vert]", u"[/vert]"};
        break;
    case Dialect::BBcode:
    case Dialect::Aceboard:
    case Dialect::Markdown:
        break;
    }
    return {u"[color=" + code + u"]", u"[/color]"};
}

TagPair LinkTags(Dialect dialect, std::u16string_view link) {
    if (dialect == Dialect::Muxxu)
        return {u"[lien=" + std::u16string(link) + u"]", u"[/lien]"};
    // The address sits in the closing half, so WrapSelection needs no special case: "site"
    // selected with link L becomes [site](L).
    if (dialect == Dialect::Markdown)
        return {u"[", u"](" + std::u16string(link) + u")"};
    return {u"[url=" + std::u16string(link) + u"]", u"[/url]"};
}

std::optional<TagPair> SizeTags(std::u16string_view value) {
    const std::optional<long long> number = wholeNumber(value);
    if (!number)
        return std::nullopt;
    // The tag takes the typed text, not the parsed number, so a sign or leading blanks survive.
    // "20" gives [size=20], while "19" gives [size="19"] and "-5" gives [size="-5"].
    const std::u16string v(value);
    if (*number >= 20)
        return TagPair{u"[size=" + v + u"]", u"[/size]"};
    return TagPair{u"[size=\"" + v + u"\"]", u"[/size]"};
}

Insertion WrapSelection(std::u16string_view text, std::size_t selStart, std::size_t selLength,
                        std::u16string_view a, std::u16string_view b) {
    selStart = std::min(selStart, text.size());
    // Limits the length to what remains after the start, which avoids adding two unchecked values
    // that could overflow.
    selLength = std::min(selLength, text.size() - selStart);
    Insertion result;
    result.text.reserve(text.size() + a.size() + b.size());
    result.text.append(text.substr(0, selStart)).append(a).append(text.substr(selStart, selLength)).append(b);
    // Taken before the rest of the text is appended, so it marks the end of `b`. With "abc", the
    // middle letter selected and the [b] pair, the text is "a[b]b[/b]c" and the caret 9.
    result.caret = result.text.size();
    result.text.append(text.substr(selStart + selLength));
    return result;
}

const std::array<PopupItem, 12>& TagMenuItems() {
    return kPopupItems;
}

const DialectLook& LookOf(Dialect dialect) {
    return kLooks[column(dialect)];
}

std::u16string_view TagMenuCaption(Dialect dialect, Command command) {
    if (dialect == Dialect::Markdown) {
        const CommandPlan plan = markdownMenuPlan(command);
        // The code block's plan holds a single backtick, but the menu shows the fence that a
        // selection across lines gets.
        return plan.kind == CommandKind::CodeSpan ? u"```" : plan.open;
    }
    for (const MenuRow& row : kTagMenu)
        if (row.item.command == command)
            return row.item.caption;
    return {};
}

} // namespace markup
