#include "markup/ReplaceText.h"

#include <array>
#include <cstdint>
#include <type_traits>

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

// Scans `text` from left to right and calls onMatch(start) for each occurrence, stopping after the first
// one unless `all`. Returns nothing; the callers count or build.
template <class CharT, bool Fold, class OnMatch>
void scan(std::basic_string_view<CharT> text, std::basic_string_view<CharT> pattern,
          const Tables<CharT>& tables, bool all, OnMatch onMatch) {
    using U = std::make_unsigned_t<CharT>;
    const std::size_t n = text.size();
    const std::size_t m = pattern.size();
    const U* t = reinterpret_cast<const U*>(text.data());
    const U* pat = reinterpret_cast<const U*>(pattern.data());
    const unsigned last = Fold ? tables.fold(pat[m - 1]) : pat[m - 1];

    std::size_t p = m - 1;
    while (p < n) {
        const unsigned c = t[p];
        const unsigned fc = Fold ? tables.fold(c) : c;
        if (fc == last) {
            const U* candidate = t + (p + 1 - m);
            bool equal = true;
            if (m > 1) {
                if constexpr (Fold) {
                    for (std::size_t i = 0; i < m; ++i) {
                        if (tables.fold(candidate[i]) != tables.fold(pat[i])) {
                            equal = false;
                            break;
                        }
                    }
                } else {
                    equal = std::char_traits<CharT>::compare(reinterpret_cast<const CharT*>(candidate),
                                                             pattern.data(), m) == 0;
                }
            }
            if (equal) {
                onMatch(p + 1 - m);
                if (!all)
                    return;
                p += m;
                continue;
            }
        }
        p += tables.shift(c);
    }
}

template <class CharT, bool Fold>
std::basic_string<CharT> replaceImpl(std::basic_string_view<CharT> text,
                                     std::basic_string_view<CharT> pattern,
                                     std::basic_string_view<CharT> replacement, bool all) {
    const Tables<CharT> tables(pattern, Fold);

    std::size_t count = 0;
    scan<CharT, Fold>(text, pattern, tables, all, [&](std::size_t) { ++count; });
    if (count == 0)
        return std::basic_string<CharT>(text);

    const std::size_t n = text.size();
    const std::size_t m = pattern.size();
    std::basic_string<CharT> result;
    result.reserve(n - count * m + count * replacement.size());
    std::size_t copied = 0;
    scan<CharT, Fold>(text, pattern, tables, all, [&](std::size_t start) {
        result.append(text.substr(copied, start - copied));
        result.append(replacement);
        copied = start + m;
    });
    result.append(text.substr(copied));
    return result;
}

template <class CharT>
std::basic_string<CharT> replaceText(std::basic_string_view<CharT> text,
                                     std::basic_string_view<CharT> pattern,
                                     std::basic_string_view<CharT> replacement, unsigned options) {
    if (text.empty() || pattern.empty() || text.size() < pattern.size())
        return std::basic_string<CharT>(text);
    const bool all = (options & ReplaceAll) != 0;
    if (options & IgnoreCase)
        return replaceImpl<CharT, true>(text, pattern, replacement, all);
    return replaceImpl<CharT, false>(text, pattern, replacement, all);
}

} // namespace

std::string ReplaceText(std::string_view text, std::string_view pattern, std::string_view replacement,
                        unsigned options) {
    return replaceText<char>(text, pattern, replacement, options);
}

std::u16string ReplaceText(std::u16string_view text, std::u16string_view pattern,
                           std::u16string_view replacement, unsigned options) {
    return replaceText<char16_t>(text, pattern, replacement, options);
}

} // namespace markup
