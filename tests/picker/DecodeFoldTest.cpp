// The one-pass decoding and folding against the two steps it replaces (the store's codec, then folding),
// on the encodings and the malformed or unusual bytes a store may hold: the same folded text, the same
// map to positions in the decoded text, the same length of decoded text, and the same signature, one that
// lets every sequence of the folded text through.
#include "picker/DecodeFold.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using picker::DecodedText;

void expectSame(const QByteArray& bytes, const std::string& what) {
    const DecodedText fast = picker::decodeFolded(bytes);
    const DecodedText reference = picker::decodeThenFold(bytes);
    const std::string hex = what + ": " + bytes.toHex(' ').left(240).toStdString();
    EXPECT_EQ(fast.length, reference.length) << hex;
    EXPECT_EQ(fast.folded.narrow, reference.folded.narrow) << hex;
    EXPECT_EQ(fast.folded.wide, reference.folded.wide) << hex;
    EXPECT_EQ(fast.folded.positions, reference.folded.positions) << hex;
    EXPECT_TRUE(fast.signature == reference.signature) << hex;
    // The filter never rules out a sequence that the text holds.
    const std::string_view narrow = fast.folded.narrow;
    for (std::size_t i = 0; i + 3 <= narrow.size(); ++i)
        ASSERT_TRUE(fast.signature.mayContain(narrow.substr(i, 3))) << hex << " at " << i;
}

QByteArray utf16le(const QString& text) {
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

TEST(DecodeFold, GivesWhatTheCodecThenFoldingGive) {
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        // One case a line, and split literals kept where a hex escape must end.
        // clang-format off
        {"empty", ""},
        {"mark only", "\xEF\xBB\xBF"},
        {"ASCII with every kind of line break", "a\r\nb\rc\nd\r\r\ne\r"},
        {"long ASCII runs, capitals and NUL", QByteArray("The QUICK brown fox, 0123456789 [at] ~Zz@`{\0}") +
                                                 QByteArray(40, 'A') + "\r\n" + QByteArray(33, 'z')},
        {"UTF-8 accents, capitals", QString("Élève, règles, ÇA, œuvre, “guillemets”, l’aide").toUtf8()},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + QString("Été\r\ndéjà").toUtf8()},
        {"Windows-1252", "R\xE8gles \x80 \x9C\x93 \x92 fin\r\n"},
        {"Windows-1252 bytes that UTF-8 leaves unassigned", "\x81\x8D\x8F\x90\x9D"},
        {"Windows-1252 after a long valid start", QByteArray(3000, 'a') + "\xE9t\xE9"},
        {"malformed after a mark", "\xEF\xBB\xBFR\xE8gles"},
        {"lead byte cut by the end", "abc\xC3"},
        {"three-byte sequence cut by the end", "abc\xE2\x82"},
        {"overlong", "a\xC0\xAF" "b"},
        {"overlong three bytes", "a\xE0\x80\xAF" "b"},
        {"surrogate in UTF-8", "a\xED\xA0\x80" "b"},
        {"noncharacters", "a\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xB7\x90" "b"},
        {"mark inside the text", "a\xEF\xBB\xBF" "b"},
        {"beyond the first plane", QString("smile \U0001F600 done").toUtf8()},
        {"lead bytes beyond Unicode", "a\xF5\x80\x80\x80"},
        {"NUL and controls", QByteArray("a\0b\x01\x7F", 5)},
        {"decomposed accents", QString("Cafe\u0301 et e\u0300 puis fin").toUtf8()},
        {"only marks", QString("\u0301\u0300").toUtf8()},
        {"Greek, kept wide", QString("Καλημέρα, κόσμε").toUtf8()},
        {"Greek after a dropped mark", QString("e\u0301 Καλημέρα").toUtf8()},
        {"UTF-16 LE", utf16le("Élève\r\nfin")},
        {"UTF-16 BE", QByteArray("\xFE\xFF\x00\xC9\x00\x0D\x00\x0A\x00" "a", 10)},
        {"no-break space, ligature, fullwidth", QString("a\u00A0b \uFB01 \uFF21").toUtf8()},
        // clang-format on
    };
    for (const auto& c : cases)
        expectSame(c.bytes, c.what);
}

// Random texts made of the pieces above, in every order, so that their meetings are covered too.
TEST(DecodeFold, RandomMixturesGiveTheSameAsTheTwoSteps) {
    const QByteArray pieces[] = {
        // Kept as grouped: common pieces, then rare ones.
        // clang-format off
        // the common pieces, first
        "a", "Z", " ", "\r", "\n", "\r\n", "Sixteen ASCII bytes, and more", QString("é").toUtf8(),
        QString("Œ").toUtf8(), QString("’").toUtf8(), QString("\u0301").toUtf8(), QString("€").toUtf8(),
        // then the rare ones
        QString("λ").toUtf8(),
        "\xE9", "\x80", "\xC3", "\xE2\x82", "\xEF\xBB\xBF", QString("\U0001F600").toUtf8(), "\xED\xA0\x80",
        QByteArray(1, '\0'),
        // clang-format on
    };
    constexpr int pieceCount = int(sizeof pieces / sizeof *pieces);
    std::mt19937 random(12);
    std::uniform_int_distribution<int> pick(0, pieceCount - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes;
        // Most rounds keep to the common pieces, so that the one pass is taken and not only the fallback.
        const int limit = round % 3 == 0 ? pieceCount : 12;
        for (int n = length(random); n > 0; --n)
            bytes += pieces[pick(random) % limit];
        if (round % 5 == 0)
            bytes.prepend("\xEF\xBB\xBF");
        expectSame(bytes, "round " + std::to_string(round));
    }
}

// The same for UTF-16 in both byte orders: units the one pass folds, and the ones it leaves to the two
// steps (surrogates, alone or paired, a mark inside, a character without a Windows-1252 byte, an odd byte
// at the end).
TEST(DecodeFold, RandomUtf16GivesTheSameAsTheTwoSteps) {
    const char16_t common[] = {u'a', u'Z', u' ', u'\r', u'\n', 0x00E9, 0x0152, 0x2019, 0x0301, 0x20AC, 0};
    const char16_t rare[] = {0x03BB, 0xFEFF, 0xD83D, 0xDE00, 0xDC00, 0xFFFE};
    std::mt19937 random(16);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> pick(0, 99);
    for (int round = 0; round < 2000; ++round) {
        const bool bigEndian = round % 2 == 1;
        QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        for (int n = length(random); n > 0; --n) {
            const int r = pick(random);
            const char16_t unit = round % 3 == 0 && r < 6 ? rare[r] : common[r % std::size(common)];
            const char high = char(unit >> 8), low = char(unit & 0xFF);
            bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1}
                               : QByteArray{&low, 1} + QByteArray{&high, 1};
        }
        if (round % 7 == 0)
            bytes += 'x'; // an odd byte at the end
        expectSame(bytes, "round " + std::to_string(round));
    }
}

} // namespace
