#pragma once

#include <string>
#include <string_view>

namespace markup {

// Options of ReplaceText, combined with |.
enum ReplaceOptions : unsigned {
    ReplaceFirst = 0, // only the leftmost occurrence, compared exactly
    ReplaceAll = 1,   // every occurrence instead of the leftmost one only
    IgnoreCase = 2,   // a-z compare equal to A-Z; every other character (accents included) only to itself
};

// Replaces the occurrences of `pattern` in `text` by `replacement`.
//
// Occurrences are found from left to right without overlap ("aaaa"/"aa" holds two, "aaa" one); the
// replacement is never scanned again, so a replacement that holds the pattern cannot loop. An empty text,
// an empty pattern or a pattern longer than the text give the text back unchanged.
//
// Byte texts (where the processor has SSE2) are scanned 16 positions at a time for places that hold the
// pattern's first and last characters, each compared in full; the occurrences are collected in one scan
// and the result written at its exact length n + count * (r - m). Otherwise, and for 16-bit text, the
// search is Boyer-Moore-Horspool (shift table indexed by the text character under the pattern's last
// character): a first pass counts the matches, a second writes them; with ReplaceAll, a long text is
// scanned as a few pieces side by side, joined where their scans meet, with exactly the result of one
// scan from the start. Characters above 255 (16-bit text) are never folded and are searched like any
// other character. Keeps no state between calls: safe from any thread.
std::string ReplaceText(std::string_view text, std::string_view pattern, std::string_view replacement,
                        unsigned options);
// The same for a caller that replaces text after text: the result goes into `out`, whose memory is reused
// (`out` must not be `text`). Returns false, with `out` untouched, when there is nothing to replace.
bool ReplaceTextInto(std::string_view text, std::string_view pattern, std::string_view replacement,
                     unsigned options, std::string& out);
std::u16string ReplaceText(std::u16string_view text, std::u16string_view pattern,
                           std::u16string_view replacement, unsigned options);

} // namespace markup
