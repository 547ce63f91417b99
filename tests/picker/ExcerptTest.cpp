/*
 * Checks how an excerpt is cut and tidied around a match given by its position and length in the
 * raw text. The returned position counts in the finished excerpt, after the leading ellipsis and
 * the shrunken blanks, so the tests take the match out again with mid().
 */
#include "picker/Excerpt.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using picker::excerptOf;

QString words(int from, int to) {
    QStringList list;
    for (int i = from; i < to; ++i)
        list.append(QString("mot%1").arg(i));
    return list.join(' ');
}

TEST(Excerpt, LongTextIsCutAtWordsAroundTheMatch) {
    const QString text = words(0, 100);
    // Ten words of five units with their space, then forty of six, put mot50 at 10 * 5 + 40 * 6 =
    // 290, far enough from both ends for an ellipsis on each side.
    const int at = int(text.indexOf("mot50"));
    const auto e = excerptOf(text, at, 5);
    EXPECT_TRUE(e.text.startsWith(QChar(0x2026) + QString("mot4"))) << e.text.toStdString();
    EXPECT_TRUE(e.text.endsWith(QChar(0x2026)));
    EXPECT_FALSE(e.text.contains(" " + QString(QChar(0x2026))));
    EXPECT_EQ(e.text.mid(e.matchStart, e.matchLength), "mot50");
    EXPECT_LE(e.text.size(), 125);
}

TEST(Excerpt, LineBreaksAndBlankRunsBecomeOneSpace) {
    const QString text = "\n\n  Bonjour,\r\n\r\n\tà   tous\n";
    // The match is 8 raw units: "à", three spaces and "tous". Two spaces go, so 6 are left.
    const auto e = excerptOf(text, int(text.indexOf("à")), 8);
    EXPECT_EQ(e.text, "Bonjour, à tous ");
    EXPECT_EQ(e.text.mid(e.matchStart, e.matchLength), "à tous"); // the blanks inside the match shrink too
}

TEST(Excerpt, WithoutMatchTheTextsBeginning) {
    const auto e = excerptOf(words(0, 100), -1, 0);
    EXPECT_TRUE(e.text.startsWith("mot0 mot1"));
    EXPECT_EQ(e.matchStart, -1);
    EXPECT_EQ(excerptOf(QString(), -1, 0).text, QString());
}

TEST(Excerpt, NeverSplitsASurrogatePair) {
    QString text = QString(60, 'x') + QString::fromUcs4(U"\U0001F600") + QString(200, 'y');
    const auto e = excerptOf(text, 100, 1); // starts 40 units before: on the emoji's second half
    ASSERT_EQ(e.text.at(0), QChar(0x2026));
    EXPECT_FALSE(e.text.at(1).isLowSurrogate());
    EXPECT_TRUE(e.text.at(1) == 'x' || e.text.at(1).isHighSurrogate());
}

} // namespace
