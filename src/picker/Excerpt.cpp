#include "picker/Excerpt.h"

#include <algorithm>

namespace picker {

namespace {

constexpr int kBefore = 40;
constexpr int kLength = 120;
const QChar kEllipsis(0x2026);

bool isBlank(QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Control;
}

// Starts the excerpt at a word's beginning when one is near, so that it does not open on half a word.
int startNear(const QString& text, int from, int limit) {
    if (from == 0)
        return 0;
    for (int i = from; i < limit; ++i) {
        if (isBlank(text.at(i - 1)) && !isBlank(text.at(i)))
            return i;
    }
    return from;
}

} // namespace

Excerpt excerptOf(const QString& text, int matchStart, int matchLength) {
    const int size = int(text.size());
    const int anchor = matchStart < 0 ? 0 : matchStart;
    int begin = startNear(text, std::max(0, anchor - kBefore), anchor);
    int end = std::min(size, std::max(begin + kLength, anchor + matchLength));
    // Never half of a surrogate pair at either end.
    if (begin > 0 && begin < size && text.at(begin).isLowSurrogate())
        ++begin;
    if (end < size && end > 0 && text.at(end - 1).isHighSurrogate())
        ++end;
    Excerpt out;
    bool lastBlank = true; // no blank at the start
    if (begin > 0)
        out.text += kEllipsis;
    for (int i = begin; i < end; ++i) {
        if (i == matchStart)
            out.matchStart = int(out.text.size());
        const QChar c = text.at(i);
        if (isBlank(c)) {
            if (!lastBlank)
                out.text += QLatin1Char(' ');
            lastBlank = true;
        } else {
            out.text += c;
            lastBlank = false;
        }
        if (i + 1 == matchStart + matchLength && out.matchStart >= 0)
            out.matchLength = int(out.text.size()) - out.matchStart;
    }
    if (end < size) {
        if (out.text.endsWith(QLatin1Char(' ')))
            out.text.chop(1);
        out.text += kEllipsis;
    }
    return out;
}

} // namespace picker
