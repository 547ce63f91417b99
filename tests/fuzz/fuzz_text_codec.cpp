// Properties of the text codec on random bytes and random texts:
//  - bytes: decoding gives only "\n" line breaks; writing the text back in the encoding read and
//    decoding again gives the same text and encoding; a second write gives the same bytes;
//  - texts: whatever the editor holds, written in any encoding and read back, keeps every character
//    (line breaks become "\n"), and the file written comes back byte for byte.
#include "FuzzLoop.h"

#include "store/TextFile.h"

using store::TextEncoding;

namespace {

const TextEncoding kEncodings[] = {TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Utf16LE,
                                   TextEncoding::Utf16BE, TextEncoding::Windows1252};

QByteArray describe(const QString& text, TextEncoding encoding) {
    return QByteArray::number(int(encoding)) + ": " + text.toUtf8();
}

void checkBytes(fuzz::Random& random) {
    const QByteArray input = fuzz::bytes(random, fuzz::encodingPieces());
    const store::TextFileContent first = store::decodeText(input);
    fuzz::check(!first.text.contains(u'\r'), "decoded text holds only \\n line breaks", input);

    TextEncoding written = first.encoding;
    const QByteArray bytes = store::encodeText(first.text, written);
    const store::TextFileContent second = store::decodeText(bytes);
    fuzz::check(second.text == first.text, "decode, encode, decode gives the same text", input);
    fuzz::check(written == first.encoding, "the encoding read is the one written", input);
    fuzz::check(second.encoding == first.encoding || bytes.isEmpty(),
                "the written file reads as its encoding", input);

    TextEncoding again = second.encoding;
    fuzz::check(store::encodeText(second.text, again) == bytes, "a second write gives the same bytes", input);
}

QString randomText(fuzz::Random& random) {
    static const char16_t singles[] = {
        u'a',      u'Z',      u' ',      u'\r',     u'\n',     u'\0', u'\t',     u'é',   u'à',      u'ÿ',
        u'þ',      u'ï',      u'»',      u'¿',      u'Ã',      u'©',  u'€',      u'œ',   u'\u0081', u'\u009d',
        u'\u2028', u'\u2029', u'\uFEFF', u'\uFFFD', u'\uFFFE', u'日', u'\u00A0', u'\x7f'};
    QString text;
    const int count = fuzz::below(random, 60);
    for (int i = 0; i < count; ++i) {
        switch (fuzz::below(random, 4)) {
        case 0: // any scalar value, astral ones as a surrogate pair
        {
            char32_t c = char32_t(random() % 0x110000);
            if (c >= 0xD800 && c < 0xE000)
                c = 0xFFFD;
            text += QString::fromUcs4(&c, 1);
            break;
        }
        default:
            text += QChar(singles[fuzz::below(random, int(std::size(singles)))]);
        }
    }
    return text;
}

QString withNewlineBreaks(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

void checkText(fuzz::Random& random) {
    const QString text = randomText(random);
    for (TextEncoding encoding : kEncodings) {
        TextEncoding written = encoding;
        const QByteArray bytes = store::encodeText(text, written);
        const store::TextFileContent back = store::decodeText(bytes);
        fuzz::check(back.text == withNewlineBreaks(text), "a written text reads back with every character",
                    describe(text, encoding));
        TextEncoding again = back.encoding;
        fuzz::check(store::encodeText(back.text, again) == bytes, "a written file comes back byte for byte",
                    describe(text, encoding));
    }
}

} // namespace

int main(int argc, char** argv) {
    return fuzz::run(argc, argv, "text codec", [](fuzz::Random& random) {
        checkBytes(random);
        checkText(random);
    });
}
