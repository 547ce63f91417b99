/*
 * Counts and extracts substrings through two private templates; the public overloads only fix the
 * character type, so narrow and UTF-16 text follow the same rules.
 */
#include "markup/TextHelpers.h"

namespace markup {
namespace {

template <class CharT>
std::size_t countOccurrences(std::basic_string_view<CharT> text, std::basic_string_view<CharT> pattern) {
    // An empty pattern is found at every position and moves the search on by nothing, so without
    // this check the loop would never end.
    if (text.empty() || pattern.empty())
        return 0;
    std::size_t count = 0;
    // Resuming past the whole match keeps matches apart: "aa" in "aaa" matches at 0, the search
    // goes on from 2, and the count is 1.
    for (std::size_t at = text.find(pattern); at != text.npos; at = text.find(pattern, at + pattern.size()))
        ++count;
    return count;
}

template <class CharT>
std::basic_string<CharT> textBetween(std::basic_string_view<CharT> text, std::basic_string_view<CharT> start,
                                     std::basic_string_view<CharT> end) {
    const std::size_t from = text.find(start);
    if (from == text.npos)
        return {};
    const std::size_t valueStart = from + start.size();
    const std::size_t to = text.find(end, valueStart);
    if (to == text.npos)
        return {};
    return std::basic_string<CharT>(text.substr(valueStart, to - valueStart));
}

} // namespace

std::size_t CountOccurrences(std::string_view text, std::string_view pattern) {
    return countOccurrences(text, pattern);
}

std::size_t CountOccurrences(std::u16string_view text, std::u16string_view pattern) {
    return countOccurrences(text, pattern);
}

std::string TextBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker) {
    return textBetween(text, startMarker, endMarker);
}

std::u16string TextBetween(std::u16string_view text, std::u16string_view startMarker,
                           std::u16string_view endMarker) {
    return textBetween(text, startMarker, endMarker);
}

} // namespace markup
