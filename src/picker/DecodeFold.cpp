#include "picker/DecodeFold.h"

#include "markup/Windows1252.h"
#include "store/TextFile.h"

#include <array>
#include <bit>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace picker {

namespace {

enum class Outcome {
    Done,
    Malformed, // certainly not UTF-8: the store reads such bytes as Windows-1252
    Unusual,   // left to the two steps
};

// Until the first dropped unit, folded and original positions are the same.
void startPositions(std::vector<int>& positions, std::size_t size) {
    positions.reserve(size + 64);
    for (std::size_t i = 0; i < size; ++i)
        positions.push_back(int(i));
}

// Folds one decoded unit; false when its folded form has no Windows-1252 byte (the text is kept wide).
inline bool put(char16_t unit, const std::uint16_t* table, char* bytes, std::size_t& size, qsizetype& length,
                bool& dropped, std::vector<int>& positions) {
    const std::uint16_t code = table[unit];
    if (code == kFoldDropped) {
        if (!dropped)
            startPositions(positions, size);
        dropped = true;
    } else if (code == 0) {
        return false;
    } else {
        bytes[size++] = char(code);
        if (dropped)
            positions.push_back(int(length));
    }
    ++length;
    return true;
}

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Whether ASCII folds the simple way: A-Z to a-z, NUL to a space, the rest to itself; then no ASCII
// byte is dropped or leaves Windows-1252. Checked once against the table.
bool asciiFoldsSimply(const std::uint16_t* table) {
    for (char16_t c = 0; c < 0x80; ++c) {
        const char16_t expected = c == 0 ? u' ' : (c >= u'A' && c <= u'Z') ? char16_t(c + 0x20) : c;
        if (table[c] != expected)
            return false;
    }
    return true;
}

// Folds the ASCII bytes at `p` sixteen at a time, capitals to small letters and the rest as they are,
// into `out`; stops at the first byte that needs more (a CR, a NUL, a byte beyond ASCII) or where fewer
// than sixteen bytes remain. Returns how many bytes it folded. Each step stores sixteen bytes, some of
// them past the ones it folded: `out` must have room for as many bytes as remain from `p` to `end`.
inline std::size_t foldAsciiBlocks(const unsigned char* p, const unsigned char* end, char* out) {
    std::size_t done = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i nul = _mm_setzero_si128();
    const __m128i beforeA = _mm_set1_epi8('A' - 1);
    const __m128i afterZ = _mm_set1_epi8('Z' + 1);
    const __m128i caseBit = _mm_set1_epi8(0x20);
    while (end - (p + done) >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + done));
        // Signed comparisons: bytes beyond ASCII read as negative and are no capitals.
        const __m128i capital = _mm_and_si128(_mm_cmpgt_epi8(v, beforeA), _mm_cmplt_epi8(v, afterZ));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done),
                         _mm_add_epi8(v, _mm_and_si128(capital, caseBit)));
        const __m128i special = _mm_or_si128(v, _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, nul)));
        const unsigned stops = unsigned(_mm_movemask_epi8(special));
        if (stops != 0)
            return done + std::size_t(std::countr_zero(stops));
        done += 16;
    }
#else
    (void)p;
    (void)end;
    (void)out;
#endif
    return done;
}

// Decodes the two- or three-byte sequence at `p` into `unit` and steps over it; Done when it did. Only lead
// bytes that no UTF-8 has, and lead bytes followed by something other than a continuation byte, count as
// malformed; the subtler cases (overlong forms, surrogates, noncharacters, a sequence cut by the end of
// the file, four bytes beyond the first plane) are left to the two steps.
inline Outcome decodeSequence(const unsigned char*& p, const unsigned char* end, char16_t& unit) {
    const unsigned char b = *p;
    if (b >= 0xC2 && b <= 0xDF) {
        if (end - p < 2)
            return Outcome::Unusual;
        if (!isContinuation(p[1]))
            return Outcome::Malformed;
        unit = char16_t((b & 0x1F) << 6 | (p[1] & 0x3F));
        p += 2;
        return Outcome::Done;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        if (end - p < 3)
            return Outcome::Unusual;
        if (!isContinuation(p[1]) || !isContinuation(p[2]))
            return Outcome::Malformed;
        unit = char16_t((b & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
        const bool plain = unit >= 0x800 && (unit < 0xD800 || unit > 0xDFFF) && unit != 0xFEFF &&
                           (unit < 0xFDD0 || unit > 0xFDEF) && unit < 0xFFFE;
        if (!plain)
            return Outcome::Unusual;
        p += 3;
        return Outcome::Done;
    }
    return b >= 0xF0 && b <= 0xF4 ? Outcome::Unusual : Outcome::Malformed;
}

// One CR or CR LF at `p` (already read as `c`) becomes one LF; any other byte stays.
template <typename Unit>
inline Unit joinLineBreak(Unit c, const unsigned char*& p, const unsigned char* end) {
    if (c != Unit('\r'))
        return c;
    if (p < end && *p == '\n')
        ++p;
    return Unit('\n');
}

// ASCII folds to ASCII, one byte in, one byte out: sixteen at a time while no other byte comes, then the
// byte that stopped them (or one of the last fifteen) on its own. Only while no unit was dropped, when
// folded and original positions are the same.
inline void foldAsciiRun(const unsigned char*& p, const unsigned char* end, const std::uint16_t* table,
                         char* bytes, std::size_t& size) {
    const std::size_t run = foldAsciiBlocks(p, end, bytes + size);
    p += run;
    size += run;
    if (run == 0) {
        const unsigned char c = *p++;
        bytes[size++] = char(table[joinLineBreak(c, p, end)]);
    }
}

// UTF-8 of the first plane (see decodeSequence for what it leaves to the two steps).
Outcome foldUtf8(const unsigned char* p, const unsigned char* end, FoldOutput& out) {
    static const bool simpleAscii = asciiFoldsSimply(narrowFoldTable());
    const std::uint16_t* const table = narrowFoldTable();
    char* const bytes = out.bytes;
    std::size_t size = 0;
    qsizetype length = 0;
    bool dropped = false;
    Outcome outcome = Outcome::Done;
    while (p < end) {
        if (*p < 0x80 && !dropped && simpleAscii) {
            foldAsciiRun(p, end, table, bytes, size);
            length = qsizetype(size);
            continue;
        }
        char16_t unit = 0;
        if (*p < 0x80) {
            const char16_t c = *p++;
            unit = joinLineBreak(c, p, end);
        } else if (outcome = decodeSequence(p, end, unit); outcome != Outcome::Done) {
            break;
        }
        if (!put(unit, table, bytes, size, length, dropped, out.positions)) {
            outcome = Outcome::Unusual;
            break;
        }
    }
    out.size = size;
    out.length = length;
    return outcome;
}

// Every byte decodes; false when a folded character has no byte (the text is kept wide).
bool foldWindows1252(const unsigned char* p, const unsigned char* end, FoldOutput& out) {
    static const std::array<char16_t, 256> chars = [] {
        std::array<char16_t, 256> t{};
        for (std::size_t b = 0; b < t.size(); ++b)
            t[b] = markup::cp1252::CharOf(static_cast<unsigned char>(b));
        return t;
    }();
    const std::uint16_t* const table = narrowFoldTable();
    char* const bytes = out.bytes;
    std::size_t size = 0;
    qsizetype length = 0;
    bool dropped = false;
    std::vector<int>& positions = out.positions;
    static const bool simpleAscii = asciiFoldsSimply(table);
    bool narrow = true;
    while (p < end && narrow) {
        if (!dropped && simpleAscii && *p < 0x80) {
            // Windows-1252 is ASCII below 0x80: folded as UTF-8's ASCII is.
            const std::size_t run = foldAsciiBlocks(p, end, bytes + size);
            p += run;
            size += run;
            length = qsizetype(size);
            if (run != 0)
                continue;
        }
        char16_t unit = chars[*p++];
        if (unit == u'\r') {
            unit = u'\n';
            if (p < end && *p == '\n')
                ++p;
        }
        narrow = put(unit, table, bytes, size, length, dropped, positions);
    }
    out.size = size;
    out.length = length;
    return narrow;
}

// UTF-16 after its mark, in the byte order the mark gave. Every unit is a character of its own here: a
// surrogate, like any unit whose folded form has no Windows-1252 byte, leaves the text to the two steps,
// and so does an odd byte at the end.
bool foldUtf16(const unsigned char* p, const unsigned char* end, bool bigEndian, FoldOutput& out) {
    if ((end - p) % 2 != 0)
        return false;
    const std::uint16_t* const table = narrowFoldTable();
    const int high = bigEndian ? 0 : 1;
    const auto unitAt = [high](const unsigned char* at) { return char16_t(at[high] << 8 | at[1 - high]); };
    char* const bytes = out.bytes;
    std::size_t size = 0;
    qsizetype length = 0;
    bool dropped = false;
    while (p < end) {
        char16_t unit = unitAt(p);
        p += 2;
        if (unit == u'\r') {
            unit = u'\n';
            if (p < end && unitAt(p) == u'\n')
                p += 2;
        }
        if (!put(unit, table, bytes, size, length, dropped, out.positions))
            return false;
    }
    out.size = size;
    out.length = length;
    return true;
}

} // namespace

DecodedText decodeThenFold(const QByteArray& bytes) {
    const QString text = store::decodeText(bytes).text;
    DecodedText out{foldedText(text), text.size(), Signature()};
    out.signature = out.folded.isNarrow() ? Signature::of(out.folded.narrow) : Signature::of(out.folded.wide);
    return out;
}

bool foldInto(QByteArrayView bytes, FoldOutput& out) {
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = begin + bytes.size();
    out.positions.clear();
    out.size = 0;
    out.length = 0;
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (littleEndian || bytes.startsWith("\xFE\xFF"))
        return foldUtf16(begin + 2, end, !littleEndian, out);
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    switch (foldUtf8(marked ? begin + 3 : begin, end, out)) {
    case Outcome::Done:
        return true;
    case Outcome::Malformed:
        if (marked) // a mark says UTF-8: the two steps put replacement characters in
            return false;
        out.positions.clear();
        return foldWindows1252(begin, end, out);
    case Outcome::Unusual:
        break;
    }
    return false;
}

DecodedText decodeFolded(const QByteArray& bytes) {
    std::string narrow(std::size_t(bytes.size()), '\0');
    FoldOutput folded;
    folded.bytes = narrow.data();
    if (!foldInto(bytes, folded))
        return decodeThenFold(bytes);
    narrow.resize(folded.size);
    DecodedText out;
    out.signature = Signature::of(narrow);
    out.folded.narrow = std::move(narrow);
    out.folded.positions = std::move(folded.positions);
    out.length = folded.length;
    return out;
}

} // namespace picker
