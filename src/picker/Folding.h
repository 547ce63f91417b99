#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <string>
#include <vector>

// Text as the picker compares it: letter case and accents ignored ("Règles", "REGLES" and "regles" are the
// same), typographic apostrophes as "'", no-break spaces as spaces. Combining marks (a text in decomposed
// form, as macOS writes names) are dropped, so "e" + U+0301 matches "é" and "e" alike.
namespace picker {

// The folded form of one UTF-16 unit; 0 for a unit that folding drops (a combining mark).
char16_t foldedChar(char16_t c);

// A whole string folded, marks dropped. For names and queries.
QString foldedString(QStringView text);

// A speech's name (and its sub-category's, when there is one) as queries meet it: folded, the two joined by
// one space, each run of blanks one space and none at either end, as foldedString(...).simplified() gives
// it; and the same as Windows-1252 bytes, empty when some character has none. Made in one pass: the index
// makes one for every text of the store.
struct SearchName {
    QString folded;
    std::string narrow;
};
SearchName searchName(QStringView speech, QStringView subcat);

// A text folded for searching. Most texts fold to Windows-1252 bytes (accents gone, letters lower case,
// "€", "œ" and the typographic quotes included) and are kept and searched as one byte per character;
// the others (Greek, Cyrillic, Asian scripts...) are kept in UTF-16.
struct FoldedText {
    std::string narrow;         // the folded text as Windows-1252 bytes, when `wide` is empty
    std::u16string wide;        // the folded text, when some character has no Windows-1252 byte
    std::vector<int> positions; // folded index -> index in the original text; empty when they are equal

    bool isNarrow() const { return wide.empty(); }
    std::size_t size() const { return isNarrow() ? narrow.size() : wide.size(); }
    int originalIndex(std::size_t folded) const {
        return positions.empty() ? int(folded) : positions[folded];
    }
};

FoldedText foldedText(QStringView text);

// The Windows-1252 byte of a folded character, or 0 when it has none.
unsigned char narrowByte(char16_t folded);

// A folded string as Windows-1252 bytes; empty when some character has none.
std::string narrowBytes(QStringView folded);

// For code that folds as it decodes: indexed by a UTF-16 unit, the Windows-1252 byte of its folded form,
// kFoldDropped for a unit that folding drops, 0 when the folded form has no byte (the text goes wide).
inline constexpr std::uint16_t kFoldDropped = 0x100;
const std::uint16_t* narrowFoldTable();

} // namespace picker
