/*
 * Finds the first place of a word in a folded text. With SSE2, narrow texts are scanned sixteen
 * positions at a time and the tail is left to the library's find; wide texts, and narrow ones
 * without SSE2, use that find throughout.
 */
#include "picker/FindText.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace picker {

#if defined(__SSE2__)

// Sixteen candidate positions at a time: those whose first and last bytes both match the word's; only
// these are compared in full. Reads at most the bytes of the text.
std::size_t findIn(std::string_view text, std::string_view word) {
    const std::size_t n = text.size();
    const std::size_t m = word.size();
    if (m == 0)
        return 0;
    if (m > n)
        return std::string_view::npos;
    if (m == 1) {
        const void* hit = std::memchr(text.data(), word[0], n);
        return hit ? std::size_t(static_cast<const char*>(hit) - text.data()) : std::string_view::npos;
    }
    const char* h = text.data();
    const __m128i first = _mm_set1_epi8(word[0]);
    const __m128i last = _mm_set1_epi8(word[m - 1]);
    std::size_t i = 0;
    // The second load ends at i + m - 1 + 16, which must not pass n. With n = 20 and m = 3 only i
    // = 0 fits, and the tail search starts at 16.
    for (; i + 16 + m - 1 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + m - 1));
        unsigned mask =
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        while (mask != 0) {
            const int bit = std::countr_zero(mask);
            // First and last bytes already match, so m - 2 remain, none for a two-byte word.
            if (std::memcmp(h + i + bit + 1, word.data() + 1, m - 2) == 0)
                return i + std::size_t(bit);
            mask &= mask - 1;
        }
    }
    const std::size_t rest = text.substr(i).find(word);
    return rest == std::string_view::npos ? rest : i + rest;
}

#else

std::size_t findIn(std::string_view text, std::string_view word) {
    return text.find(word);
}

#endif

std::size_t findIn(std::u16string_view text, std::u16string_view word) {
    return text.find(word);
}

} // namespace picker
