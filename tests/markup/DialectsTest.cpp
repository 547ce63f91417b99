/*
 * Checks the texts the toolbar and its popup menu insert in each dialect, and the tables behind
 * them. PlanCommand either gives an opening and a closing text or names another kind of handling;
 * colour, link and size tags have their own builders because they depend on a value. WrapSelection
 * then puts such a pair around the selected text and says where the caret goes. The expected
 * tables follow the menu order, which DialectIndex and DialectMenu must share. The last test ties
 * the button looks to the plans, so a change in one table usually needs the same change in the
 * other.
 */
#include "markup/Dialects.h"

#include <gtest/gtest.h>

#include <vector>

using namespace markup;

namespace {

// The caret ends at start + opening + selection + closing, counted in UTF-16 units after clamping.
// "Hello world" with 6, 5 and the gras tags gives 6 + 6 + 5 + 7 = 24. For "ab" with 5, 3 the start
// becomes 2 and the length 0, so the caret is 2 + 3 + 0 + 4 = 9. A CR LF inside the selection
// counts as two units and is kept.
TEST(WrapSelection, WrapsTheSelectionAndPutsTheCaretAfterTheClosingText) {
    struct Case {
        std::u16string_view text;
        std::size_t start, length;
        std::u16string_view a, b, expected;
        std::size_t caret;
    } cases[] = {
        {u"Hello world", 5, 0, u"[b]", u"[/b]", u"Hello[b][/b] world", 12},
        {u"Hello world", 6, 5, u"<gras>", u"</gras>", u"Hello <gras>world</gras>", 24},
        {u"item", 0, 4, u"[*]", u"", u"[*]item", 7},
        {u"", 0, 0, u"[*]", u"", u"[*]", 3},
        {u"a\r\nb c", 0, 4, u"[i]", u"[/i]", u"[i]a\r\nb[/i] c", 11},
        // Out-of-range positions from a stale selection are clamped, never read past the text.
        {u"ab", 5, 3, u"[u]", u"[/u]", u"ab[u][/u]", 9},
        {u"ab", 1, 9, u"[u]", u"[/u]", u"a[u]b[/u]", 9},
    };
    for (const Case& c : cases) {
        const Insertion r = WrapSelection(c.text, c.start, c.length, c.a, c.b);
        EXPECT_EQ(r.text, c.expected);
        EXPECT_EQ(r.caret, c.caret);
    }
}

// Flattens a plan into one string so that a table cell can hold either outcome: "[b]|[/b]" for an
// insertion, "kind N" for anything else. The bar keeps the two halves apart and shows an empty
// closing text, as in "[*]|".
std::u16string insertedBy(Dialect dialect, Command command) {
    const CommandPlan plan = PlanCommand(dialect, command);
    // Adding the value to u'0' gives a readable digit only while the CommandKind values stay
    // within 0 to 9.
    if (plan.kind != CommandKind::Insert)
        return u"kind " + std::u16string(1, static_cast<char16_t>(u'0' + static_cast<int>(plan.kind)));
    return std::u16string(plan.open) + u"|" + std::u16string(plan.close);
}

TEST(PlanCommand, GivesEachDialectsTextsForTheToolbar) {
    // These strings hold the numeric values of CommandKind, so reordering that enum or inserting a
    // value in its middle means renumbering them here.
    const std::u16string colour = u"kind 1", link = u"kind 2", size = u"kind 3", hidden = u"kind 4",
                         prefix = u"kind 5", code = u"kind 6";
    // A command names a button's place, not a fixed tag. In CCM the Colour button inserts the code
    // tags, and in Muxxu it inserts [spoil]; the look table below gives those buttons the captions
    // "Code" and "Spoil" to match.
    struct Row {
        Command command;
        std::array<std::u16string, kDialectCount> expected; // in menu order
    } rows[] = {
        {Command::Bold,
         {u"[b]|[/b]", u"<gras>|</gras>", u"[b]|[/b]", u"[b]|[/b]", u"[g]|[/g]", u"[g]|[/g]", u"**|**"}},
        {Command::Italic,
         {u"[i]|[/i]", u"<ital>|</ital>", u"[i]|[/i]", u"[i]|[/i]", u"[i]|[/i]", u"[i]|[/i]", u"*|*"}},
        {Command::Underline,
         {u"[u]|[/u]", u"<souligne>|</souligne>", u"[u]|[/u]", u"[u]|[/u]", u"[s]|[/s]", hidden, hidden}},
        {Command::Strike,
         {u"[s]|[/s]", hidden, u"[s]|[/s]", u"[strike]|[/strike]", u"[no]|[/no]", hidden, u"~~|~~"}},
        {Command::Colour, {colour, u"<code>|</code>", colour, colour, colour, u"[spoil]|[/spoil]", hidden}},
        {Command::List,
         {u"[list]|[/list]", hidden, u"[list]|[/list]", u"[list]|[/list]", u"[list]|[/list]", u"[mod]|[/mod]",
          prefix}},
        {Command::ListItem, {u"[*]|", hidden, u"[*]|", u"[*]|", u"[*]|", hidden, prefix}},
        {Command::Image,
         {u"[img]|[/img]", hidden, u"[img]|[/img]", u"[img]|[/img]", u"[img]|[/img]", hidden, u"![](|)"}},
        {Command::Quote,
         {u"[quote]|[/quote]", hidden, u"[quote]|[/quote]", u"[quote]|[/quote]", u"[quote]|[/quote]",
          u"[cite]|[/cite]", prefix}},
        {Command::Link, {link, hidden, link, link, link, link, link}},
        {Command::Code,
         {u"[code]|[/code]", hidden, u"[code]|[/code]", u"[cpp]|[/cpp]", u"[code]|[/code]", hidden, code}},
        {Command::Size, {size, hidden, size, size, size, hidden, hidden}},
        {Command::Spoiler,
         {u"[spoiler]|[/spoiler]", u"[spoiler]|[/spoiler]", u"[spoiler]|[/spoiler]", u"[spoiler]|[/spoiler]",
          u"[spoiler]|[/spoiler]", u"[spoil]|[/spoil]", hidden}},
        {Command::Left,
         {u"[left]|[/left]", u"[left]|[/left]", u"[left]|[/left]", u"[left]|[/left]", u"[left]|[/left]",
          u"[left]|[/left]", hidden}},
    };
    // The column is picked by DialectIndex, not by the loop's position, so each dialect is
    // compared with its own cell. Adding a dialect means one more cell in every row.
    for (const Row& row : rows)
        for (const DialectMenuItem& item : DialectMenu())
            EXPECT_EQ(insertedBy(item.dialect, row.command),
                      row.expected[static_cast<std::size_t>(DialectIndex(item.dialect))])
                << static_cast<int>(row.command) << " in dialect " << DialectIndex(item.dialect);
}

// The popup is checked under CCM, whose own bold and italic tags use angle brackets: its items
// still insert square-bracket tags there.
TEST(PopupMenu1, ItemsInsertTheirCaptionAndClosingTextInTwoColumns) {
    const std::pair<Command, std::u16string_view> expected[] = {
        {Command::Left, u"[left]|[/left]"},           {Command::Centre, u"[center]|[/center]"},
        {Command::Right, u"[right]|[/right]"},        {Command::CodeBox, u"[codebox]|[/codebox]"},
        {Command::Email, u"[email]|[/email]"},        {Command::Indent, u"[indent]|[/indent]"},
        {Command::LetteredList, u"[list=a]|[/list]"}, {Command::NumberedList, u"[list=1]|[/list]"},
        {Command::Spoiler, u"[spoiler]|[/spoiler]"},  {Command::Subscript, u"[sub]|[/sub]"},
        {Command::Superscript, u"[sup]|[/sup]"},      {Command::Php, u"[php]|[/php]"}};
    const auto& items = TagMenuItems();
    // The loop takes its length from the menu, so the expected list needs one entry per item, in
    // the same order.
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].command, expected[i].first);
        // LetteredList is the single item that starts a new column; the six entries before it fill
        // the first.
        EXPECT_EQ(items[i].newColumn, items[i].command == Command::LetteredList);
        EXPECT_EQ(insertedBy(Dialect::CCM, items[i].command), expected[i].second);
        // The caption must be the whole opening text, not just its beginning. For "[left]", six
        // characters long, the first seven of "[left]|[/left]" are taken, and the bar proves that
        // nothing is left over.
        EXPECT_EQ(std::u16string(items[i].caption) + u"|",
                  expected[i].second.substr(0, items[i].caption.size() + 1));
    }
}

// SLT has named tags for some colours: the four greens listed, with differing red and blue parts,
// all give [vert]. A near miss such as 255, 0, 1 falls back to [color=#FF0001]. IDN uses the code
// itself as the tag name, so the closing tag repeats it.
TEST(Colour, CodesAndTagsPerDialect) {
    EXPECT_EQ(ColourCode({255, 128, 0}), u"#FF8000");
    // Each part takes two capital hex digits, so 0x0A must keep its leading zero.
    EXPECT_EQ(ColourCode({0x0A, 0xB0, 0x0F}), u"#0AB00F");
    struct Case {
        Dialect dialect;
        Rgb colour;
        TagPair expected;
    } cases[] = {
        {Dialect::SLT, {255, 0, 0}, {u"[rouge]", u"[/rouge]"}},
        {Dialect::SLT, {0, 0, 255}, {u"[bleu]", u"[/bleu]"}},
        {Dialect::SLT, {0, 255, 0}, {u"[vert]", u"[/vert]"}},
        {Dialect::SLT, {0, 255, 0x40}, {u"[vert]", u"[/vert]"}},
        {Dialect::SLT, {0, 255, 0x80}, {u"[vert]", u"[/vert]"}},
        {Dialect::SLT, {0x80, 255, 0x80}, {u"[vert]", u"[/vert]"}},
        {Dialect::SLT, {255, 0, 1}, {u"[color=#FF0001]", u"[/color]"}},
        {Dialect::BBcode, {255, 128, 0}, {u"[color=#FF8000]", u"[/color]"}},
        {Dialect::BBcode, {255, 0, 0}, {u"[color=#FF0000]", u"[/color]"}},
        {Dialect::IDN, {0, 255, 0}, {u"[#00FF00]", u"[/#00FF00]"}},
        {Dialect::Aceboard, {1, 2, 3}, {u"[color=#010203]", u"[/color]"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourTags(c.dialect, c.colour), c.expected) << static_cast<int>(c.dialect);
}

TEST(Link, UrlOrLienAroundTheSelection) {
    EXPECT_EQ(LinkTags(Dialect::BBcode, u"x"), (TagPair{u"[url=x]", u"[/url]"}));
    EXPECT_EQ(LinkTags(Dialect::Aceboard, u"http://a.b/?q=1"),
              (TagPair{u"[url=http://a.b/?q=1]", u"[/url]"}));
    EXPECT_EQ(LinkTags(Dialect::Muxxu, u"x"), (TagPair{u"[lien=x]", u"[/lien]"}));
    // Markdown puts the address after the text, so it belongs to the closing half, unlike the
    // other dialects checked here.
    EXPECT_EQ(LinkTags(Dialect::Markdown, u"x"), (TagPair{u"[", u"](x)"}));
    // Passes the pair on to WrapSelection to check that the two halves fit together around a real
    // selection.
    const TagPair t = LinkTags(Dialect::SLT, u"x");
    EXPECT_EQ(WrapSelection(u"site", 0, 4, t.open, t.close).text, u"[url=x]site[/url]");
}

// The number decides on the quotes, but the text goes in as typed: "+25" counts as 25 and keeps
// its sign, and " 7" keeps its blank inside the quotes. A leading blank is accepted and a trailing
// one refused. The limits are those of a signed 32-bit integer, so 2147483647 passes and
// 2147483648 does not.
TEST(Size, QuotesSizesBelowTwentyAndRejectsWhatIsNotAWholeNumber) {
    const std::pair<std::u16string_view, std::u16string_view> valid[] = {
        {u"20", u"[size=20]"},
        {u"150", u"[size=150]"},
        {u"19", u"[size=\"19\"]"},
        {u"0", u"[size=\"0\"]"},
        {u"-3", u"[size=\"-3\"]"},
        {u"+25", u"[size=+25]"},
        {u" 7", u"[size=\" 7\"]"},
        {u"2147483647", u"[size=2147483647]"},
        {u"-2147483648", u"[size=\"-2147483648\"]"}};
    for (const auto& [value, open] : valid) {
        const std::optional<TagPair> tags = SizeTags(value);
        // Stops the test here on an empty result, because the next lines dereference it.
        ASSERT_TRUE(tags) << std::string(value.begin(), value.end());
        EXPECT_EQ(tags->open, open);
        EXPECT_EQ(tags->close, u"[/size]");
    }
    // The last value is a full-width digit nine, which is not accepted as a digit. Narrowing the
    // value to std::string affects the failure message alone.
    for (std::u16string_view value : {u"abc", u"", u"12 ", u"1.5", u"-", u"2147483648", u"12a", u"９"})
        EXPECT_FALSE(SizeTags(value)) << std::string(value.begin(), value.end());
}

TEST(Dialects, MenuIdentifiersAndIndexes) {
    const std::u16string_view ids[] = {u"BBcode", u"CCM", u"SLT", u"IDN", u"Aceboard", u"Muxxu", u"Markdown"};
    // Must hold before the loop, which indexes ids up to kDialectCount.
    ASSERT_EQ(std::size(ids), kDialectCount);
    for (int i = 0; i < static_cast<int>(kDialectCount); ++i) {
        // Dereferenced directly, as each i here is a valid index; the values just outside the
        // range, -1 and kDialectCount, are checked below to give nothing.
        const Dialect d = *DialectFromIndex(i);
        EXPECT_EQ(DialectIdentifier(d), ids[i]);
        EXPECT_EQ(DialectFromIdentifier(ids[i]), d);
        EXPECT_EQ(DialectIndex(d), i);
        EXPECT_EQ(DialectMenu()[static_cast<std::size_t>(i)].identifier, ids[i]);
    }
    // The caption shown in the menu and the identifier may differ in letter case: "AceBoard"
    // against "Aceboard". Lookup by identifier is case-sensitive, so neither the caption nor
    // "bbcode" is found.
    EXPECT_EQ(DialectMenu()[4].caption, u"AceBoard");
    EXPECT_FALSE(DialectFromIdentifier(u"AceBoard"));
    EXPECT_FALSE(DialectFromIdentifier(u"bbcode"));
    EXPECT_FALSE(DialectFromIndex(static_cast<int>(kDialectCount)));
    EXPECT_FALSE(DialectFromIndex(-1));
    EXPECT_EQ(kInitialGroupCaption, u" BBCode ");
}

// Writes a button as its caption, then its style words in a fixed order, then "hidden". The
// expected strings below must follow that order, as in "s strike hidden". Styles are separate
// bits, so several words can appear together.
std::string describe(const ButtonLook& b) {
    std::string s(b.caption.begin(), b.caption.end());
    if (b.style & Bold)
        s += " bold";
    if (b.style & Italic)
        s += " italic";
    if (b.style & Underline)
        s += " underline";
    if (b.style & StrikeOut)
        s += " strike";
    if (!b.visible)
        s += " hidden";
    return s;
}

TEST(Dialects, SwitchTableGivesCaptionStyleAndVisibility) {
    // Every dialect lists its buttons in this one order, and the strings in each expected row
    // follow it too.
    const Command order[] = {Command::Bold,  Command::Italic,   Command::Underline, Command::Colour,
                             Command::List,  Command::ListItem, Command::Image,     Command::Strike,
                             Command::Quote, Command::Link,     Command::Code,      Command::Size};
    // The outer position is the dialect's place in kDialectMenu. Hidden buttons still need an
    // entry, since their captions and styles are compared as well.
    const std::array<std::vector<std::string>, kDialectCount> expected = {{
        {"b bold", "i italic", "u underline", "Couleur", "Liste", "[*]", "Img", "s strike", "Citation", "URL",
         "Code", "Taille"},
        {"B bold", "I italic", "S underline", "Code", "Liste hidden", "[*] hidden", "Img hidden",
         "s strike hidden", "Citation hidden", "URL hidden", "Code hidden", "Taille hidden"},
        {"b bold", "i italic", "u underline", "Couleur", "Liste", "[*]", "Img", "s strike", "Citation", "URL",
         "Code", "Taille"},
        {"b bold", "i italic", "u underline", "Couleur", "Liste", "[*]", "Img", "s strike", "Citation", "URL",
         "Code", "Taille"},
        {"G bold", "i italic", "u underline", "Couleur", "Liste", "[*]", "Img", "s strike", "Citation", "URL",
         "Code", "Taille"},
        {"G bold", "I", "u underline hidden", "Spoil", "Mod", "[*] hidden", "Img hidden", "s strike hidden",
         "Cite", "Lien", "Code hidden", "Taille hidden"},
        {"b bold", "i italic", "u underline hidden", "Couleur hidden", "Liste", "1.", "Img", "s strike",
         "Citation", "URL", "Code", "Taille hidden"},
    }};
    for (std::size_t d = 0; d < kDialectCount; ++d) {
        const Dialect dialect = kDialectMenu[d].dialect;
        const DialectLook& look = LookOf(dialect);
        EXPECT_EQ(look.identifier, DialectIdentifier(dialect));
        // Guards the inner loop, which indexes the expected row by the button's position.
        ASSERT_EQ(expected[d].size(), look.buttons.size()) << "dialect " << d;
        for (std::size_t k = 0; k < look.buttons.size(); ++k) {
            EXPECT_EQ(look.buttons[k].command, order[k]);
            EXPECT_EQ(describe(look.buttons[k]), expected[d][k]) << "dialect " << d;
            // A hidden button is exactly a command the dialect does not offer.
            EXPECT_EQ(!look.buttons[k].visible,
                      PlanCommand(dialect, look.buttons[k].command).kind == CommandKind::NotOffered);
        }
    }
}

} // namespace
