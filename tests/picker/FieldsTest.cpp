/*
 * Checks how fields in double braces are filled in and listed. Each table row gives a text to both
 * the filling and the listing function, with a fixed lookup standing for the known values, and
 * compares the filled text, the cursor's place and the names found. A last test looks at the
 * defaults and the built-in names, which the rows don't compare directly.
 */
#include "picker/Fields.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

struct FillCase {
    const char* what;
    QString text;
    QString filled; // with name=Marc, forum=Aide, lien=https://x.fr/regles; other names have no value
    QStringList names;
    // The value expected when the text has no cursor marker, so only the row with one has to give
    // a place.
    qsizetype cursor = -1;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FillCase. Failures then show the row's description.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.what;
}

class FillTable : public ::testing::TestWithParam<FillCase> {};

// Keeps "no value" apart from an empty one: only an empty optional lets a field fall back on its
// default, as {{pseudo|toi}} does to give "toi".
std::optional<QString> valueOf(const QString& name) {
    static const QHash<QString, QString> values{
        {"name", "Marc"}, {"forum", "Aide"}, {"lien", "https://x.fr/regles"}, {"prénom", "Zoé"}};
    const auto it = values.constFind(name);
    return it == values.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

TEST_P(FillTable, FillsFieldsAndLeavesTheRest) {
    const FillCase& c = GetParam();
    // Neither a place nor the -1 for no marker, so a fill that left the variable untouched would
    // fail on every row.
    qsizetype cursor = -2;
    EXPECT_EQ(fields::fill(c.text, valueOf, &cursor), c.filled);
    EXPECT_EQ(cursor, c.cursor);
    QStringList names;
    for (const fields::Field& f : fields::fieldsOf(c.text))
        names.append(f.name);
    EXPECT_EQ(names, c.names);
}

// The tests are named by row number because GoogleTest allows no blanks or punctuation in a test
// name, and the descriptions have both. Fields inside code are neither filled nor listed, so the
// tilde fence row expects only "lien". In the cursor row both markers vanish and the first one
// sets the place: "Salut " is six characters long, hence 6.
INSTANTIATE_TEST_SUITE_P(
    Texts, FillTable,
    ::testing::Values(
        FillCase{"no field", "Bonjour à tous,\nbienvenue.", "Bonjour à tous,\nbienvenue.", {}},
        FillCase{"a field and a built-in",
                 "Salut {{name}}, bienvenue sur {{forum}} !",
                 "Salut Marc, bienvenue sur Aide !",
                 {"name", "forum"}},
        FillCase{"a default used when no value", "Bonjour {{pseudo|toi}}", "Bonjour toi", {"pseudo"}},
        FillCase{"a value wins over the default", "Bonjour {{name|toi}}", "Bonjour Marc", {"name"}},
        FillCase{"an empty default", "[{{pseudo|}}]", "[]", {"pseudo"}},
        FillCase{"a default with blanks inside", "{{salut|Bonjour à tous}}", "Bonjour à tous", {"salut"}},
        FillCase{"no value and no default", "a{{pseudo}}b", "ab", {"pseudo"}},
        FillCase{"accents, digits, _ and - in a name", "{{prénom}} {{x_1-b}}", "Zoé ", {"prénom", "x_1-b"}},
        FillCase{"a name given twice is listed once", "{{name}} et {{name}}", "Marc et Marc", {"name"}},
        FillCase{"look-alikes stay plain text",
                 "{{ name }} {name} {{name {{}} {{na me}} {{name|x }} }}{{",
                 "{{ name }} {name} {{name {{}} {{na me}} {{name|x }} }}{{",
                 {}},
        FillCase{"a default across a line break is no field", "{{a|b\nc}}", "{{a|b\nc}}", {}},
        FillCase{"three braces: the inner two make the field", "{{{name}}}", "{Marc}", {"name"}},
        FillCase{
            "BBCode code block", "[code]{{name}}[/code] {{name}}", "[code]{{name}}[/code] Marc", {"name"}},
        FillCase{"BBCode code block with a language, any case",
                 "[CODE=php]{{name}}[/Code]{{name}}",
                 "[CODE=php]{{name}}[/Code]Marc",
                 {"name"}},
        FillCase{"[codex] is no code block", "[codex]{{name}}", "[codex]Marc", {"name"}},
        FillCase{"an unclosed code block runs to the end",
                 "{{name}}[code]{{name}}",
                 "Marc[code]{{name}}",
                 {"name"}},
        FillCase{"Markdown code span", "`{{name}}` {{name}}", "`{{name}}` Marc", {"name"}},
        FillCase{"double backtick span holding one",
                 "``a ` {{name}}`` {{name}}",
                 "``a ` {{name}}`` Marc",
                 {"name"}},
        FillCase{"a lone backtick is plain text", "l`{{name}}", "l`Marc", {"name"}},
        FillCase{"Markdown fence", "```\n{{name}}\n```\n{{name}}", "```\n{{name}}\n```\nMarc", {"name"}},
        FillCase{"tilde fence, indented",
                 "  ~~~~\n{{name}}\n  ~~~~\n{{lien}}",
                 "  ~~~~\n{{name}}\n  ~~~~\nhttps://x.fr/regles",
                 {"lien"}},
        FillCase{"the cursor's place, the marker left out",
                 "Salut {{cursor}}!\n{{cursor}}",
                 "Salut !\n",
                 {"cursor"},
                 6}),
    [](const auto& info) { return std::to_string(info.index); });

// A name given twice is listed at its first place with its first default: {{b|1}} and {{b|2}}
// leave one b with "1", so four fields in the text make three entries.
TEST(Fields, DefaultsAreKeptInTextOrder) {
    const QList<fields::Field> found = fields::fieldsOf("{{b|1}} {{a}} {{b|2}} {{date}}");
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].name, "b");
    EXPECT_EQ(found[0].defaultValue, std::optional<QString>("1"));
    // A field written without a bar has no default at all, which is not the same as an empty one.
    EXPECT_EQ(found[1].defaultValue, std::nullopt);
    EXPECT_TRUE(fields::isBuiltIn(found[2].name));
    EXPECT_FALSE(fields::isBuiltIn("b"));
}

} // namespace
