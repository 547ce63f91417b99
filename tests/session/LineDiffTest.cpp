/*
 * Checks diffLines by turning its result into one string of marked lines, so that each small case
 * reads as a single expected text. The large case, with 5001 lines a side, checks the count and
 * the ends instead.
 */
#include "session/LineDiff.h"

#include <gtest/gtest.h>

using session::DiffLine;
using Kind = session::DiffLine::Kind;

namespace {

// "=x" a shared line, "-x" only in `from`, "+x" only in `to`.
QString told(const std::vector<DiffLine>& lines) {
    QStringList out;
    for (const DiffLine& line : lines)
        out << (line.kind == Kind::Same ? "=" : line.kind == Kind::OnlyInFrom ? "-" : "+") + line.text;
    return out.join(' ');
}

TEST(LineDiff, MarksWhatEachSideHoldsAlone) {
    struct Case {
        QStringList from;
        QStringList to;
        QString expected;
    };
    // A changed line is told as the old one, then the new. In the last case the first "a" and the
    // final "b" are shared, which leaves "-a +b" between them.
    const Case cases[] = {
        {{"a", "b", "c"}, {"a", "b", "c"}, "=a =b =c"},
        {{"a", "b", "c"}, {"a", "c"}, "=a -b =c"},
        {{"a", "c"}, {"a", "b", "c"}, "=a +b =c"},
        {{"a", "b", "c"}, {"a", "B", "c"}, "=a -b +B =c"},
        {{}, {"a"}, "+a"},
        // A moved line: the longest shared run stays, the other shows as gone and back.
        {{"x", "a", "b", "c"}, {"a", "b", "c", "x"}, "-x =a =b =c +x"},
        {{"a", "a", "b"}, {"a", "b", "b"}, "=a -a +b =b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(told(session::diffLines(c.from, c.to)), c.expected) << c.expected.toStdString();
}

TEST(LineDiff, HugeDifferentMiddlesAreToldWholeAndFast) {
    QStringList from{"start"};
    QStringList to{"start"};
    for (int i = 0; i < 5000; ++i) {
        from << QString::number(i);
        to << QStringLiteral("x") + QString::number(i);
    }
    const std::vector<DiffLine> lines = session::diffLines(from, to);
    // No plain number equals an "x" name, so only "start" is shared: 1 + 5000 gone + 5000 new.
    ASSERT_EQ(lines.size(), 10001u);
    EXPECT_EQ(lines.front(), (DiffLine{Kind::Same, "start"}));
    EXPECT_EQ(lines[1].kind, Kind::OnlyInFrom);
    EXPECT_EQ(lines.back(), (DiffLine{Kind::OnlyInTo, "x4999"}));
}

} // namespace
