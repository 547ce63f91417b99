/*
 * Converts between Windows-1252 bytes and Qt strings one unit at a time, with markup::cp1252
 * supplying each mapping.
 */
#include "store/Windows1252.h"

#include "markup/Windows1252.h"

namespace store::cp1252 {

QString decode(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char b : bytes) {
        // Where char is signed, byte E9 would otherwise arrive as -23 instead of 233.
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(markup::cp1252::CharOf(u));
    }
    return text;
}

bool encode(const QString& text, QByteArray& out) {
    out.clear();
    out.reserve(text.size());
    for (QChar c : text) {
        const std::optional<unsigned char> byte = markup::cp1252::ByteOf(c.unicode());
        if (!byte)
            return false;
        out.append(static_cast<char>(*byte));
    }
    return true;
}

} // namespace store::cp1252
