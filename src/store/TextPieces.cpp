#include "store/TextPieces.h"

#include <algorithm>

namespace store::detail {

namespace {

// Where a piece that starts at `from` ends: never inside a surrogate pair nor inside a CR LF, whose
// halves would be written as two line breaks.
qsizetype pieceEnd(const QString& text, qsizetype from, qsizetype size) {
    qsizetype end = std::min(text.size(), from + size);
    while (end < text.size() &&
           (text.at(end - 1).isHighSurrogate() ||
            (text.at(end - 1) == QLatin1Char('\r') && text.at(end) == QLatin1Char('\n'))))
        ++end;
    return end;
}

template <typename F> bool forEachPiece(const QString& text, qsizetype pieceSize, F&& f) {
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype end = pieceEnd(text, from, std::max<qsizetype>(pieceSize, 1));
        if (!f(QStringView(text).sliced(from, end - from)))
            return false;
        from = end;
    }
    return true;
}

// Checks UTF-8 as Qt's decoder does (no overlong forms, no surrogates, nothing beyond U+10FFFF), fed
// piece by piece.
class Utf8Check {
public:
    void feed(const QByteArray& bytes) {
        for (const char ch : bytes) {
            const auto c = static_cast<unsigned char>(ch);
            if (c >= 0x80)
                beyondAscii_ = true;
            if (pending_ > 0) {
                const bool inRange = c >= low_ && c <= high_;
                low_ = 0x80;
                high_ = 0xBF;
                if (!inRange)
                    valid_ = false;
                --pending_;
                continue;
            }
            start(c);
        }
    }
    bool validBeyondAscii() const { return valid_ && pending_ == 0 && beyondAscii_; }

private:
    void start(unsigned char c) {
        if (c < 0x80)
            return;
        if (c >= 0xC2 && c <= 0xDF) {
            pending_ = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            pending_ = 2;
            low_ = c == 0xE0 ? 0xA0 : 0x80;
            high_ = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            pending_ = 3;
            low_ = c == 0xF0 ? 0x90 : 0x80;
            high_ = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            valid_ = false;
        }
    }

    int pending_ = 0;
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
    bool valid_ = true;
    bool beyondAscii_ = false;
};

bool hasLoneSurrogate(const QString& text) {
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (!c.isSurrogate())
            continue;
        if (c.isLowSurrogate() || k + 1 == text.size() || !text.at(k + 1).isLowSurrogate())
            return true;
        ++k;
    }
    return false;
}

// Without a mark the reader guesses the encoding from the bytes (see encodeText): Windows-1252 bytes that
// begin like a mark, or that are valid UTF-8 beyond ASCII, would come back as other characters.
TextEncoding windows1252For(const QString& text) {
    Utf8Check check;
    QByteArray first;
    const bool encodable = forEachPiece(text, kPieceSize, [&](QStringView piece) {
        bool ok = true;
        const QByteArray bytes = encodePiece(toDiskLineBreaks(piece), TextEncoding::Windows1252, ok);
        if (first.size() < 3)
            first += bytes.first(std::min<qsizetype>(bytes.size(), 3));
        check.feed(bytes);
        return ok;
    });
    if (!encodable)
        return TextEncoding::Utf8Bom;
    const QByteArrayView start(first);
    const bool likeAMark =
        start.startsWith("\xEF\xBB\xBF") || start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF");
    return likeAMark || check.validBeyondAscii() ? TextEncoding::Utf8Bom : TextEncoding::Windows1252;
}

} // namespace

TextEncoding encodingFor(const QString& text, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        // A text starting with U+FEFF would be read as a mark; a lone surrogate cannot be written.
        if ((!text.isEmpty() && text.at(0) == QChar(0xFEFF)) || hasLoneSurrogate(text))
            return TextEncoding::Utf8Bom;
        return encoding;
    case TextEncoding::Windows1252:
        return windows1252For(text);
    case TextEncoding::Utf8Bom:
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        break;
    }
    return encoding;
}

bool encodeInPieces(const QString& text, TextEncoding encoding, qsizetype pieceSize,
                    const std::function<bool(const QByteArray&)>& sink) {
    QByteArray mark;
    if (encoding == TextEncoding::Utf8Bom)
        mark = "\xEF\xBB\xBF";
    else if (encoding == TextEncoding::Utf16LE)
        mark = "\xFF\xFE";
    else if (encoding == TextEncoding::Utf16BE)
        mark = "\xFE\xFF";
    if (!mark.isEmpty() && !sink(mark))
        return false;
    return forEachPiece(text, pieceSize, [&](QStringView piece) {
        bool encodable = true;
        return sink(encodePiece(toDiskLineBreaks(piece), encoding, encodable));
    });
}

} // namespace store::detail
