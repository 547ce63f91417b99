#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace markup {

// The markup dialects and the commands of the toolbar and of its "..." menu. Everything here is data or a
// pure function on text; the window maps commands to its controls.
//
// Running a command:
//   plan = PlanCommand(current dialect, command)
//   Insert     -> WrapSelection(editor text, selection, plan.open, plan.close)
//   AskColour  -> colour dialog; when confirmed: ColourTags(dialect, colour) then WrapSelection and focus the
//                 editor; cancelled: nothing
//   AskLink    -> title dialog captioned "URL" with `Titre` emptied; when validated: LinkTags(dialect, Titre)
//   AskSize    -> title dialog captioned with the size text of the language, `Titre` emptied; when
//                 validated: SizeTags(Titre) gives the tags to insert, or none when the answer is not a
//                 whole number (nothing inserted; the window says so)
//   NotOffered -> the dialect hides that button; nothing to do
//   PrefixLines, CodeSpan -> MarkdownEdit(kind, editor text, selection, plan.open) gives the edit

enum class Dialect { BBcode, CCM, SLT, IDN, Aceboard, Muxxu, Markdown };

// The dialects, one row each, in the order of the dialect menu: a row's index is the saved "Profile"
// setting, and the rows follow the order of Dialect. Every other table of dialects (the commands' texts,
// the toolbar's looks) has one entry per row; the library does not compile until each has.
struct DialectMenuItem {
    Dialect dialect;
    std::u16string_view caption;    // menu caption, e.g. "AceBoard"
    std::u16string_view identifier; // the dialect as `Button7` and the group box show it, e.g. "Aceboard"
    const char* menuItemName;       // the menu item's object name
};
inline constexpr std::array kDialectMenu{
    DialectMenuItem{Dialect::BBcode, u"BBcode", u"BBcode", "BBcode1"},
    DialectMenuItem{Dialect::CCM, u"CCM", u"CCM", "CCM1"},
    DialectMenuItem{Dialect::SLT, u"SLT", u"SLT", "SLT1"},
    DialectMenuItem{Dialect::IDN, u"IDN", u"IDN", "IDN1"},
    DialectMenuItem{Dialect::Aceboard, u"AceBoard", u"Aceboard", "AceBoard1"},
    DialectMenuItem{Dialect::Muxxu, u"Muxxu", u"Muxxu", "Muxxu1"},
    // CommonMark with the extensions of GitHub and Discourse (strikethrough, tables, autolinks).
    DialectMenuItem{Dialect::Markdown, u"Markdown", u"Markdown", "Markdown1"},
};
inline constexpr std::size_t kDialectCount = kDialectMenu.size();

constexpr const std::array<DialectMenuItem, kDialectCount>& DialectMenu() {
    return kDialectMenu;
}

std::u16string_view DialectIdentifier(Dialect dialect);
// Exact, case-sensitive: "AceBoard" is not a dialect, "Aceboard" is.
std::optional<Dialect> DialectFromIdentifier(std::u16string_view identifier);
std::optional<Dialect> DialectFromIndex(int index);
int DialectIndex(Dialect dialect);

// The group box caption before any dialect is chosen (the dialect is then "BBcode" and no menu item is
// marked).
inline constexpr std::u16string_view kInitialGroupCaption = u" BBCode ";

// What the toolbar's buttons and the "..." menu's items do, one value a command.
enum class Command {
    Bold,
    Italic,
    Underline,
    Strike,
    Colour,
    List,
    ListItem,
    Image,
    Quote,
    Link,
    Code,
    Size,
    Left,
    Centre,
    Right,
    CodeBox,
    Email,
    Indent,
    LetteredList,
    NumberedList,
    Spoiler,
    Subscript,
    Superscript,
    Php,
};

enum class CommandKind {
    Insert,
    AskColour,
    AskLink,
    AskSize,
    NotOffered,
    PrefixLines, // Markdown's quote and lists: `open` before each line the selection touches
    CodeSpan,    // Markdown's code: backticks around a selection on one line, a fenced block across lines
};

struct CommandPlan {
    CommandKind kind;
    std::u16string_view open;  // for Insert
    std::u16string_view close; // for Insert; may be empty
};

CommandPlan PlanCommand(Dialect dialect, Command command);

struct TagPair {
    std::u16string open;
    std::u16string close;
    bool operator==(const TagPair&) const = default;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// "#" and two upper-case hexadecimal digits each for red, green, blue: pure red is "#FF0000".
std::u16string ColourCode(Rgb colour);

// The tags of a confirmed colour: "BBcode" and "Aceboard" give [color=#RRGGBB]...[/color]; "IDN" gives
// [#RRGGBB]...[/#RRGGBB]; "SLT" uses its named colours ([rouge], [bleu], [vert]) for the codes it knows and
// [color=...] otherwise. "CCM" and "Muxxu" need no colour and give their fixed pair.
TagPair ColourTags(Dialect dialect, Rgb colour);

// [url=L]...[/url], [lien=L]...[/lien] in "Muxxu", [...](L) in "Markdown". The selection becomes the
// link's visible text.
TagPair LinkTags(Dialect dialect, std::u16string_view link);

// The size typed in the title dialog. `value` must be a whole number (optional leading blanks, optional
// sign, decimal digits, within 32 bits); 20 or more gives [size=V], less gives [size="V"], V kept exactly
// as typed. Anything else gives no tags.
std::optional<TagPair> SizeTags(std::u16string_view value);

// The text and caret after inserting A and B around the selection [selStart, selStart + selLength):
// A + selection + B replaces the selection and the caret lands right after B, nothing selected. With no
// selection the pair is inserted at the caret and the caret still lands after B. Positions are UTF-16
// offsets; out-of-range values are clamped to the text. The caller gives the editor the focus.
struct Insertion {
    std::u16string text;
    std::size_t caret = 0;
};
Insertion WrapSelection(std::u16string_view text, std::size_t selStart, std::size_t selLength,
                        std::u16string_view a, std::u16string_view b);

// One replacement in the editor's text: [from, to) becomes `text`, then the caret goes to `caret`.
struct Edit {
    std::size_t from = 0;
    std::size_t to = 0;
    std::u16string text;
    std::size_t caret = 0;
    bool operator==(const Edit&) const = default;
};

// The edit of a PrefixLines or CodeSpan command on `text` with the selection [selStart, selStart +
// selLength) (clamped to the text).
//  - PrefixLines: `prefix` goes before each line from the one holding selStart to the end of the
//    selection (a last line the selection only reaches with its line break is left out). A blank line
//    inside a quote takes ">" alone, inside a list nothing. The caret ends after the last prefixed line's
//    selected part, or without a selection behind the same character as before.
//  - CodeSpan: a selection within one line goes between backticks (more of them, and blanks, when it
//    holds backticks itself); one across lines becomes a fenced block on lines of its own. Without a
//    selection a pair of backticks is inserted. The caret lands after the closing backticks or fence.
Edit MarkdownEdit(CommandKind kind, std::u16string_view text, std::size_t selStart, std::size_t selLength,
                  std::u16string_view prefix);

// Items of the "..." menu, in menu order. The menu has two columns; `newColumn` marks the first item of
// the second one. Each caption is the item's opening text in "BBcode"; PlanCommand gives the texts per
// dialect (Spoiler differs in "Muxxu").
struct PopupItem {
    Command command;
    std::u16string_view caption;
    bool newColumn;
};
const std::array<PopupItem, 12>& TagMenuItems();

// Font style of a toolbar button: its whole style, other styles cleared.
enum FontStyle : unsigned { Plain = 0, Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

struct ButtonLook {
    Command command;
    std::u16string_view caption;
    unsigned style; // FontStyle bits
    bool visible;
};

// How the toolbar looks in a dialect. Applying it: the dialect button's caption and the group box caption
// become `identifier`; then the button of each command of `buttons`, in order, takes its caption, style
// and visibility. The dialect button and the "..." button stay visible; nothing moves. Mark the dialect's
// menu item and clear the others. The "BBcode" look is also how the toolbar is created.
struct DialectLook {
    std::u16string_view identifier;
    std::array<ButtonLook, 12> buttons;
};
const DialectLook& LookOf(Dialect dialect);

// The caption of a "..." menu item in a dialect: its opening text as designed; in "Markdown" what the
// item inserts there (empty for an item that dialect does not offer).
std::u16string_view TagMenuCaption(Dialect dialect, Command command);

} // namespace markup
