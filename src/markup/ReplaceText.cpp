#include "markup/ReplaceText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define PK_BYTE_SCAN_SSE2 1
#endif

namespace markup {
namespace {

// Shift and fold lookups for one call. The tables cover codes 0 to 255; a 16-bit character above 255
// never folds and takes the shift a table over every code would give it: the distance from its rightmost
// occurrence among the first m - 1 pattern positions to the pattern's end, or m.
template <class CharT> class Tables {
public:
    using U = std::make_unsigned_t<CharT>;

    Tables(std::basic_string_view<CharT> pattern, bool ignoreCase) : pattern_(pattern) {
        const auto m = static_cast<std::int32_t>(pattern.size());
        for (unsigned c = 0; c < 256; ++c) {
            shift_[c] = m;
            fold_[c] = static_cast<std::uint16_t>(ignoreCase && c >= 'a' && c <= 'z' ? c - 32 : c);
        }
        for (std::int32_t k = 0; k + 1 < m; ++k) {
            const unsigned c = static_cast<U>(pattern[k]);
            const std::int32_t s = m - 1 - k;
            if (c > 255) {
                highInPrefix_ = true;
                continue;
            }
            shift_[c] = s;
            if (ignoreCase && c >= 'A' && c <= 'Z')
                shift_[c + 32] = s;
            else if (ignoreCase && c >= 'a' && c <= 'z')
                shift_[c - 32] = s;
        }
    }

    unsigned fold(unsigned c) const { return c > 255 ? c : fold_[c]; }

    std::size_t shift(unsigned c) const {
        if constexpr (sizeof(CharT) == 1) {
            return static_cast<std::size_t>(shift_[c]);
        } else {
            if (c <= 255)
                return static_cast<std::size_t>(shift_[c]);
            if (highInPrefix_) {
                const std::size_t m = pattern_.size();
                for (std::size_t k = m - 1; k-- > 0;)
                    if (static_cast<U>(pattern_[k]) == c)
                        return m - 1 - k;
            }
            return pattern_.size();
        }
    }

private:
    std::basic_string_view<CharT> pattern_;
    std::array<std::int32_t, 256> shift_;
    std::array<std::uint16_t, 256> fold_;
    bool highInPrefix_ = false;
};

// One Boyer-Moore-Horspool step at a time over `text`. The scan position p is the text position under the
// pattern's last character; the scan from a given position always takes the same steps, so several scans
// started at different places can run side by side and be joined where they meet.
template <class CharT, bool Fold> class Horspool {
public:
    using U = std::make_unsigned_t<CharT>;

    Horspool(std::basic_string_view<CharT> text, std::basic_string_view<CharT> pattern,
             const Tables<CharT>& tables)
        : t_(reinterpret_cast<const U*>(text.data())), pat_(reinterpret_cast<const U*>(pattern.data())),
          pattern_(pattern), n_(text.size()), m_(pattern.size()), tables_(tables),
          last_(Fold ? tables.fold(pat_[m_ - 1]) : pat_[m_ - 1]) {}

    std::size_t size() const { return n_; }
    std::size_t first() const { return m_ - 1; }

    // Moves p on by one step (p < size()). Returns true when the pattern ends at the old p; p then lies
    // just behind the occurrence, so occurrences never overlap.
    bool step(std::size_t& p) const {
        const unsigned c = t_[p];
        if ((Fold ? tables_.fold(c) : c) == last_ && equalAt(p + 1 - m_)) {
            p += m_;
            return true;
        }
        p += tables_.shift(c);
        return false;
    }

private:
    bool equalAt(std::size_t start) const {
        if (m_ == 1)
            return true;
        const U* candidate = t_ + start;
        if constexpr (Fold) {
            for (std::size_t i = 0; i < m_; ++i)
                if (tables_.fold(candidate[i]) != tables_.fold(pat_[i]))
                    return false;
            return true;
        } else {
            return std::char_traits<CharT>::compare(reinterpret_cast<const CharT*>(candidate),
                                                    pattern_.data(), m_) == 0;
        }
    }

    const U* t_;
    const U* pat_;
    std::basic_string_view<CharT> pattern_;
    std::size_t n_;
    std::size_t m_;
    const Tables<CharT>& tables_;
    unsigned last_;
};

// Long texts are scanned as a few pieces side by side: one scan's steps wait on two dependent loads, so
// independent scans keep the processor busy. A piece's scan joins the true scan (the one from the text's
// start) where the latter lands on one of the piece's first positions; from there both take the same
// steps. A piece that no scan joins is simply scanned on by the true scan, so the result never depends on
// the split.
constexpr std::size_t kPieces = 4; // the loops below step four scans by hand
constexpr std::size_t kSplitFrom = 1 << 14;
constexpr std::size_t kRecorded = 256;

struct Join {
    std::size_t at = 0;      // a position of the true scan
    std::size_t matches = 0; // occurrences the true scan found before it
};

// One piece of a long text with its own scan: where the scan is, where the piece ends, the occurrences the
// scan found, and its first positions with the occurrences found before them.
struct Piece {
    std::size_t p, stop, matches = 0, recorded = 0;
    std::array<Join, kRecorded> positions;
};

// The true scan, at `p` after `total` occurrences, goes on into `piece`: if it lands on one of the piece's
// first positions, from there it is the piece's scan, whose count it takes (a join); otherwise it scans the
// piece itself.
template <class CharT, bool Fold>
void joinPiece(const Horspool<CharT, Fold>& scan, const Piece& piece, std::size_t& p, std::size_t& total,
               std::array<Join, kPieces>& joins, std::size_t& joinCount) {
    std::size_t i = 0;
    while (p < scan.size()) {
        while (i < piece.recorded && piece.positions[i].at < p)
            ++i;
        if (i == piece.recorded)
            break;
        if (piece.positions[i].at == p) {
            joins[joinCount++] = {p, total};
            total += piece.matches - piece.positions[i].matches;
            p = piece.p;
            return;
        }
        total += scan.step(p);
    }
    while (p < piece.stop)
        total += scan.step(p);
}

// The counting pass over a long text: the number of occurrences, and the places where the true scan joined
// a piece (the first is the text's start).
template <class CharT, bool Fold>
std::size_t countInPieces(const Horspool<CharT, Fold>& scan, std::array<Join, kPieces>& joins,
                          std::size_t& joinCount) {
    const std::size_t n = scan.size();
    std::array<Piece, kPieces> pieces;
    for (std::size_t k = 0; k < kPieces; ++k) {
        pieces[k].p = k * (n / kPieces) + scan.first();
        pieces[k].stop = k + 1 == kPieces ? n : std::min(n, (k + 1) * (n / kPieces) + scan.first());
    }
    // First steps, recorded for the joins.
    for (std::size_t step = 0; step < kRecorded; ++step) {
        for (Piece& piece : pieces) {
            if (piece.p < piece.stop) {
                piece.positions[piece.recorded++] = {piece.p, piece.matches};
                piece.matches += scan.step(piece.p);
            }
        }
    }
    // Then all pieces side by side while none has ended, and the rest of each on its own.
    while (pieces[0].p < pieces[0].stop && pieces[1].p < pieces[1].stop && pieces[2].p < pieces[2].stop &&
           pieces[3].p < pieces[3].stop) {
        pieces[0].matches += scan.step(pieces[0].p);
        pieces[1].matches += scan.step(pieces[1].p);
        pieces[2].matches += scan.step(pieces[2].p);
        pieces[3].matches += scan.step(pieces[3].p);
    }
    for (Piece& piece : pieces)
        while (piece.p < piece.stop)
            piece.matches += scan.step(piece.p);

    joins[0] = {scan.first(), 0};
    joinCount = 1;
    std::size_t p = pieces[0].p;
    std::size_t total = pieces[0].matches;
    for (std::size_t k = 1; k < kPieces; ++k)
        joinPiece(scan, pieces[k], p, total, joins, joinCount);
    return total;
}

// The building pass over a long text: each stretch between two joins is rewritten by its own scan into its
// own part of `out`, whose place follows from the counts of the first pass.
template <class CharT, bool Fold>
void buildInPieces(const Horspool<CharT, Fold>& scan, std::basic_string_view<CharT> text,
                   std::basic_string_view<CharT> replacement, const std::array<Join, kPieces>& joins,
                   std::size_t joinCount, CharT* out) {
    const std::size_t n = text.size();
    const std::size_t m = scan.first() + 1;
    const std::size_t r = replacement.size();
    struct Stretch {
        std::size_t p, stop, copied, end;
        CharT* out;
    };
    std::array<Stretch, kPieces> stretches;
    for (std::size_t k = 0; k < joinCount; ++k) {
        const bool lastOne = k + 1 == joinCount;
        const std::size_t begin = joins[k].at + 1 - m;
        stretches[k] = {joins[k].at, lastOne ? n : joins[k + 1].at, begin,
                        lastOne ? n : joins[k + 1].at + 1 - m,
                        out + (begin - joins[k].matches * m + joins[k].matches * r)};
    }
    auto copy = [](CharT* to, const CharT* from, std::size_t count) {
        std::char_traits<CharT>::copy(to, from, count);
        return to + count;
    };
    auto step = [&](Stretch& s) {
        const std::size_t at = s.p;
        if (scan.step(s.p)) {
            const std::size_t start = at + 1 - m;
            s.out = copy(s.out, text.data() + s.copied, start - s.copied);
            s.out = copy(s.out, replacement.data(), r);
            s.copied = at + 1;
        }
    };
    if (joinCount == kPieces) {
        while (stretches[0].p < stretches[0].stop && stretches[1].p < stretches[1].stop &&
               stretches[2].p < stretches[2].stop && stretches[3].p < stretches[3].stop) {
            step(stretches[0]);
            step(stretches[1]);
            step(stretches[2]);
            step(stretches[3]);
        }
    }
    for (bool active = true; active;) {
        active = false;
        for (std::size_t k = 0; k < joinCount; ++k) {
            if (stretches[k].p < stretches[k].stop) {
                active = true;
                step(stretches[k]);
            }
        }
    }
    for (std::size_t k = 0; k < joinCount; ++k)
        copy(stretches[k].out, text.data() + stretches[k].copied, stretches[k].end - stretches[k].copied);
}

#ifdef PK_BYTE_SCAN_SSE2

// Byte texts are scanned 16 positions at a time: a position is a candidate when the text there holds the
// pattern's first character and, m - 1 further on, its last one (folded when asked); candidates are then
// compared in full. Taking the leftmost candidate that matches and going on behind it gives the same
// occurrences as the scan from the start.
class ByteScan {
public:
    ByteScan(std::string_view text, std::string_view pattern, bool fold)
        : t_(reinterpret_cast<const unsigned char*>(text.data())),
          pat_(reinterpret_cast<const unsigned char*>(pattern.data())), n_(text.size()), m_(pattern.size()),
          fold_(fold) {
        setUp(pat_[0], firstValue_, firstMask_);
        setUp(pat_[m_ - 1], lastValue_, lastMask_);
    }

    // Appends the start of every occurrence (only the first one unless `all`) to `starts`.
    void findAll(bool all, std::vector<std::size_t>& starts) const {
        std::size_t free = 0; // occurrences may not start before this
        std::size_t i = 0;
        const std::size_t lastFrom = m_ - 1;
        for (; i + lastFrom + 16 <= n_; i += 16) {
            const __m128i first =
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t_ + i)), firstMask_);
            const __m128i last =
                _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t_ + i + lastFrom)), lastMask_);
            auto candidates = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(first, firstValue_), _mm_cmpeq_epi8(last, lastValue_))));
            while (candidates) {
                const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(candidates));
                candidates &= candidates - 1;
                if (at >= free && equalAt(at)) {
                    starts.push_back(at);
                    if (!all)
                        return;
                    free = at + m_;
                }
            }
        }
        for (i = std::max(i, free); i + m_ <= n_; ++i) {
            if (equalAt(i)) {
                starts.push_back(i);
                if (!all)
                    return;
                i += m_ - 1;
            }
        }
    }

private:
    static bool isLetter(unsigned c) { return (c | 0x20u) >= 'a' && (c | 0x20u) <= 'z'; }
    unsigned folded(unsigned c) const { return fold_ && c >= 'a' && c <= 'z' ? c - 32 : c; }

    // A letter compared with letter case ignored matches exactly the two bytes that OR 0x20 maps onto its
    // lower case; any other character only itself.
    void setUp(unsigned c, __m128i& value, __m128i& mask) const {
        const bool both = fold_ && isLetter(c);
        value = _mm_set1_epi8(static_cast<char>(both ? (c | 0x20u) : c));
        mask = _mm_set1_epi8(static_cast<char>(both ? 0x20 : 0));
    }

    bool equalAt(std::size_t start) const {
        const unsigned char* candidate = t_ + start;
        if (!fold_)
            return std::char_traits<char>::compare(reinterpret_cast<const char*>(candidate),
                                                   reinterpret_cast<const char*>(pat_), m_) == 0;
        for (std::size_t k = 0; k < m_; ++k)
            if (folded(candidate[k]) != folded(pat_[k]))
                return false;
        return true;
    }

    const unsigned char* t_;
    const unsigned char* pat_;
    std::size_t n_;
    std::size_t m_;
    bool fold_;
    __m128i firstValue_, firstMask_, lastValue_, lastMask_;
};

// The byte case: the occurrences found in one scan, then the result written at its exact length.
bool replaceBytes(std::string_view text, std::string_view pattern, std::string_view replacement, bool fold,
                  bool all, std::string& out) {
    thread_local std::vector<std::size_t> starts;
    starts.clear();
    ByteScan(text, pattern, fold).findAll(all, starts);
    if (starts.empty())
        return false;
    const std::size_t m = pattern.size();
    const std::size_t r = replacement.size();
    // Only the part beyond the buffer's current length is zero-filled; every character is written below.
    out.resize(text.size() - starts.size() * m + starts.size() * r);
    char* to = out.data();
    std::size_t copied = 0;
    for (const std::size_t at : starts) {
        to = std::char_traits<char>::copy(to, text.data() + copied, at - copied) + (at - copied);
        to = std::char_traits<char>::copy(to, replacement.data(), r) + r;
        copied = at + m;
    }
    std::char_traits<char>::copy(to, text.data() + copied, text.size() - copied);
    // A page full of matches must not leave megabytes of positions behind for the thread's lifetime.
    if (starts.capacity() > (std::size_t(1) << 16))
        std::vector<std::size_t>().swap(starts);
    return true;
}

#endif

// Writes the result into `out` (its old content is overwritten, its memory reused) and returns true, or
// returns false, leaving `out` alone, when nothing is replaced.
template <class CharT, bool Fold>
bool replaceImpl(std::basic_string_view<CharT> text, std::basic_string_view<CharT> pattern,
                 std::basic_string_view<CharT> replacement, bool all, std::basic_string<CharT>& out) {
    const Tables<CharT> tables(pattern, Fold);
    const Horspool<CharT, Fold> scan(text, pattern, tables);
    const std::size_t n = text.size();
    const std::size_t m = pattern.size();

    if (all && n >= kSplitFrom) {
        std::array<Join, kPieces> joins;
        std::size_t joinCount = 0;
        const std::size_t count = countInPieces(scan, joins, joinCount);
        if (count == 0)
            return false;
        // Only the part beyond the buffer's current length is zero-filled; every character is written below.
        out.resize(n - count * m + count * replacement.size());
        buildInPieces(scan, text, replacement, joins, joinCount, out.data());
        return true;
    }

    std::size_t count = 0;
    for (std::size_t p = scan.first(); p < n;) {
        if (scan.step(p)) {
            ++count;
            if (!all)
                break;
        }
    }
    if (count == 0)
        return false;

    out.clear();
    out.reserve(n - count * m + count * replacement.size());
    std::size_t copied = 0;
    for (std::size_t p = scan.first(); p < n;) {
        const std::size_t at = p;
        if (scan.step(p)) {
            out.append(text.substr(copied, at + 1 - m - copied));
            out.append(replacement);
            copied = at + 1;
            if (!all)
                break;
        }
    }
    out.append(text.substr(copied));
    return true;
}

template <class CharT>
bool replaceInto(std::basic_string_view<CharT> text, std::basic_string_view<CharT> pattern,
                 std::basic_string_view<CharT> replacement, unsigned options, std::basic_string<CharT>& out) {
    if (text.empty() || pattern.empty() || text.size() < pattern.size())
        return false;
    const bool all = (options & ReplaceAll) != 0;
#ifdef PK_BYTE_SCAN_SSE2
    if constexpr (sizeof(CharT) == 1)
        return replaceBytes(text, pattern, replacement, (options & IgnoreCase) != 0, all, out);
#endif
    if (options & IgnoreCase)
        return replaceImpl<CharT, true>(text, pattern, replacement, all, out);
    return replaceImpl<CharT, false>(text, pattern, replacement, all, out);
}

template <class CharT>
std::basic_string<CharT> replaceText(std::basic_string_view<CharT> text,
                                     std::basic_string_view<CharT> pattern,
                                     std::basic_string_view<CharT> replacement, unsigned options) {
    std::basic_string<CharT> result;
    if (!replaceInto(text, pattern, replacement, options, result))
        return std::basic_string<CharT>(text);
    return result;
}

} // namespace

std::string ReplaceText(std::string_view text, std::string_view pattern, std::string_view replacement,
                        unsigned options) {
    return replaceText<char>(text, pattern, replacement, options);
}

bool ReplaceTextInto(std::string_view text, std::string_view pattern, std::string_view replacement,
                     unsigned options, std::string& out) {
    return replaceInto<char>(text, pattern, replacement, options, out);
}

std::u16string ReplaceText(std::u16string_view text, std::u16string_view pattern,
                           std::u16string_view replacement, unsigned options) {
    return replaceText<char16_t>(text, pattern, replacement, options);
}

} // namespace markup
