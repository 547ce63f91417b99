/*
 * Folds UTF-16 text for searching, unit by unit, and turns the result into Windows-1252 bytes
 * where it can. The rules are worked out once for all 65536 units, on first use, and after that
 * each function only looks units up. foldedText tries bytes first and starts again as UTF-16 at
 * the first folded unit that has none. A fold of 0 means the unit is dropped, a narrow byte of 0
 * that there is no byte.
 */
#include "picker/Folding.h"

#include "markup/Windows1252.h"

#include <QChar>

#include <array>
#include <memory>

namespace picker {

namespace {

constexpr char16_t kDropped = 0;

char16_t computeFold(char16_t unit) {
    if (unit == 0)
        return u' '; // 0 marks a dropped unit
    if (QChar::isSurrogate(unit))
        return unit;
    // Typographic apostrophes become the plain one, so that either spelling finds the other.
    switch (unit) {
    case 0x2018: // ‘
    case 0x2019: // ’
    case 0x201B: // ‛
    case 0x02BC: // ʼ
        return u'\'';
    default:
        break;
    }
    QChar c(unit);
    if (c.category() == QChar::Mark_NonSpacing)
        return kDropped;
    // Follow canonical decompositions to the base letter ("ǘ" -> "ü" -> "u"); a compatibility one only
    // when it names a single character (no-break space -> space, "ª" -> "a", fullwidth "Ａ" -> "A").
    for (int depth = 0; depth < 4; ++depth) {
        const QString parts = c.decomposition();
        if (parts.isEmpty())
            break;
        // "½" stays as it is: its compatibility decomposition has three characters.
        if (c.decompositionTag() != QChar::Canonical && parts.size() != 1)
            break;
        if (parts.at(0).isSurrogate())
            break;
        c = parts.at(0);
    }
    // Case goes last, on the base letter: "É" becomes "E", then "e".
    const char16_t folded = c.toCaseFolded().unicode();
    return folded == kDropped ? u' ' : folded;
}

struct Tables {
    std::array<char16_t, 0x10000> fold{};
    std::array<unsigned char, 0x10000> narrow{};
    std::array<std::uint16_t, 0x10000> narrowFold{};
    Tables() {
        for (std::size_t u = 0; u < fold.size(); ++u) {
            fold[u] = computeFold(char16_t(u));
            const auto byte = markup::cp1252::ByteOf(char16_t(u));
            narrow[u] = byte ? *byte : 0;
        }
        // A second loop because fold[u] may lie beyond u: "A" (0x41) folds to "a" (0x61), whose
        // byte the first loop has not yet stored when it is at "A".
        for (std::size_t u = 0; u < fold.size(); ++u)
            narrowFold[u] = fold[u] == kDropped ? kFoldDropped : narrow[fold[u]];
    }
};

const Tables& tables() {
    // On the heap, as the tables take 65536 * 5 = 327680 bytes; the static's initialisation runs
    // once even when threads arrive together.
    static const std::unique_ptr<Tables> instance = std::make_unique<Tables>();
    return *instance;
}

} // namespace

char16_t foldedChar(char16_t c) {
    return tables().fold[c];
}

unsigned char narrowByte(char16_t folded) {
    return tables().narrow[folded];
}

std::string narrowBytes(QStringView folded) {
    const Tables& t = tables();
    std::string narrow;
    narrow.reserve(std::size_t(folded.size()));
    for (QChar c : folded) {
        const unsigned char b = t.narrow[c.unicode()];
        // One character without a byte empties the whole result, so an empty string means either
        // that or empty input.
        if (b == 0)
            return std::string();
        narrow.push_back(char(b));
    }
    return narrow;
}

const std::uint16_t* narrowFoldTable() {
    return tables().narrowFold.data();
}

QString foldedString(QStringView text) {
    const Tables& t = tables();
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t f = t.fold[c.unicode()];
        if (f != kDropped)
            out.append(QChar(f));
    }
    return out;
}

// Joins both names, with blank runs made one space and none at either end: "Été  1" and "Court"
// give "ete 1 court".
SearchName searchName(QStringView speech, QStringView subcat) {
    const Tables& t = tables();
    SearchName name;
    // An upper bound, the 1 being for the space between the names; each other space written stands
    // for at least one blank read.
    name.folded.resize(speech.size() + 1 + subcat.size());
    name.narrow.reserve(std::size_t(name.folded.size()));
    QChar* const start = name.folded.data();
    QChar* out = start;
    bool narrow = true;
    bool blank = false; // a blank run waits for the next character to become one space
    const auto take = [&](QStringView part) {
        for (QChar c : part) {
            const char16_t f = t.fold[c.unicode()];
            if (f == kDropped)
                continue;
            if (QChar::isSpace(f)) {
                // False while nothing is written, which drops leading blanks; trailing ones are
                // dropped because no character follows to write the space.
                blank = out != start;
                continue;
            }
            if (blank) {
                *out++ = QLatin1Char(' ');
                name.narrow.push_back(' ');
                blank = false;
            }
            *out++ = QChar(f);
            const unsigned char b = t.narrow[f];
            narrow = narrow && b != 0;
            // May push a 0 once a character has no byte; the bytes are then cleared at the end.
            name.narrow.push_back(char(b));
        }
    };
    take(speech);
    if (!subcat.isNull()) {
        blank = out != start;
        take(subcat);
    }
    name.folded.truncate(out - start);
    if (!narrow)
        name.narrow.clear();
    return name;
}

namespace {

// Fills `positions` for the units before `upTo`, the first dropped one: until there they map one to one.
void startPositions(std::vector<int>& positions, qsizetype upTo, qsizetype capacity) {
    positions.reserve(std::size_t(capacity));
    for (qsizetype i = 0; i < upTo; ++i)
        positions.push_back(int(i));
}

FoldedText foldedWide(QStringView text) {
    const Tables& t = tables();
    FoldedText out;
    out.wide.reserve(std::size_t(text.size()));
    bool dropped = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t f = t.fold[text[i].unicode()];
        if (f == kDropped) {
            // Positions are kept only from the first dropped unit on, so texts that lose nothing
            // leave them empty.
            if (!dropped)
                startPositions(out.positions, qsizetype(out.wide.size()), text.size());
            dropped = true;
            continue;
        }
        out.wide.push_back(f);
        if (dropped)
            out.positions.push_back(int(i));
    }
    if (out.wide.empty())
        out.positions.clear(); // an empty wide text reads as narrow, and so it is
    return out;
}

} // namespace

FoldedText foldedText(QStringView text) {
    const Tables& t = tables();
    FoldedText out;
    out.narrow.resize(std::size_t(text.size()));
    char* bytes = out.narrow.data();
    std::size_t n = 0;
    bool dropped = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t f = t.fold[text[i].unicode()];
        if (f == kDropped) {
            // For "e", U+0301, "z" the drop at 1 fills in {0}, then "z" adds 2: "ez" with {0, 2}.
            if (!dropped)
                startPositions(out.positions, qsizetype(n), text.size());
            dropped = true;
            continue;
        }
        const unsigned char b = t.narrow[f];
        // The bytes and positions gathered so far are given up, and the text is folded again from
        // its start.
        if (b == 0)
            return foldedWide(text);
        bytes[n++] = char(b);
        if (dropped)
            out.positions.push_back(int(i));
    }
    out.narrow.resize(n);
    return out;
}

} // namespace picker
