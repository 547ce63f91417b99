#pragma once

#include <QString>

namespace picker {

// One line of a text for a result row: the words around a match, blanks and line breaks as single
// spaces, "…" where the text goes on.
struct Excerpt {
    QString text;
    int matchStart = -1; // the match's place in `text`, -1 when there is none
    int matchLength = 0;
};

// The excerpt around text[matchStart, matchStart + matchLength), or the text's beginning when
// matchStart is -1.
Excerpt excerptOf(const QString& text, int matchStart, int matchLength);

} // namespace picker
