#include "store/Windows1252.h"

namespace store::cp1252 {

namespace {

// Bytes 0x80 to 0x9F; the other bytes are their own code points.
constexpr char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool encodeChar(char16_t c, char& byte) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = char(c);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighTable[i] == c) {
            byte = char(0x80 + i);
            return true;
        }
    }
    return false;
}

} // namespace

QString decode(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(u >= 0x80 && u < 0xA0 ? kHighTable[u - 0x80] : char16_t(u));
    }
    return text;
}

bool encode(const QString& text, QByteArray& out) {
    out.clear();
    out.reserve(text.size());
    char byte = 0;
    for (QChar c : text) {
        if (!encodeChar(c.unicode(), byte))
            return false;
        out.append(byte);
    }
    return true;
}

} // namespace store::cp1252
