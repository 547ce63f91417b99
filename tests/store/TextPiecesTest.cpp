#include "StoreFixture.h"

#include "store/TextFile.h"
#include "store/TextPieces.h"

#include <QRandomGenerator>

using namespace store;

namespace {

// Characters that decide an encoding or a line break, and pieces that may be cut between them.
QString randomText(QRandomGenerator& random, int length) {
    static const char16_t alphabet[] = {u'a',   u'Z',   u'\r',  u'\n',  0xE9,   0x20AC, 0xFEFF, 0xD83D,
                                        0xDE00, 0x00EF, 0x00BB, 0x00BF, 0x00FF, 0x00FE, 0x00C3, 0x00A9,
                                        0x0081, 0x2029, 0x00A0, u' ',   0x4E2D, 0xDC00, 0x0000, u'.'};
    QString text;
    for (int k = 0; k < length; ++k)
        text += QChar(alphabet[random.bounded(int(std::size(alphabet)))]);
    return text;
}

QByteArray inPieces(const QString& text, TextEncoding& encoding, qsizetype pieceSize) {
    encoding = detail::encodingFor(text, encoding);
    QByteArray bytes;
    detail::encodeInPieces(text, encoding, pieceSize, [&](const QByteArray& piece) {
        bytes += piece;
        return true;
    });
    return bytes;
}

} // namespace

// Written a piece at a time, any text gives the bytes and the encoding of the whole-text encoder, wherever
// the pieces are cut.
TEST(TextPiecesTest, PiecesGiveTheBytesOfTheWholeText) {
    QRandomGenerator random(20270104);
    const TextEncoding encodings[] = {TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Utf16LE,
                                      TextEncoding::Utf16BE, TextEncoding::Windows1252};
    for (int round = 0; round < 3000; ++round) {
        QString text = randomText(random, int(random.bounded(1, 40)));
        // Many texts that Windows-1252 can hold, and some that start with what decides the encoding.
        if (round % 2 == 0)
            text.removeIf([](QChar c) { return c.unicode() > 0xFF && c.unicode() != 0x20AC; });
        for (const TextEncoding given : encodings) {
            TextEncoding whole = given;
            const QByteArray expected = encodeText(text, whole);
            TextEncoding pieces = given;
            const QByteArray got = inPieces(text, pieces, qsizetype(random.bounded(1, 9)));
            ASSERT_EQ(got, expected) << "round " << round << " encoding " << int(given);
            ASSERT_EQ(pieces, whole) << "round " << round << " encoding " << int(given);
        }
    }
}

// A text long enough to be written in pieces reaches the file as the whole-text encoder gives it, and
// reads back as written.
TEST_F(StoreFixture, LongTextIsWrittenInPiecesWithTheSameBytes) {
    QString text;
    for (int line = 0; text.size() < detail::kPiecewiseText + 1000; ++line)
        text += QStringLiteral("Ligne %1 : réponse \U0001F600 très longue\r\n").arg(line);
    for (const TextEncoding given : {TextEncoding::Utf8, TextEncoding::Windows1252, TextEncoding::Utf16LE}) {
        write("F/Long.txt", "old");
        TextEncoding whole = given;
        const QByteArray expected = encodeText(text, whole);
        EXPECT_EQ(writeTextFile(path("F/Long.txt"), text, given), whole);
        EXPECT_TRUE(read("F/Long.txt") == expected) << int(given);
    }
}
