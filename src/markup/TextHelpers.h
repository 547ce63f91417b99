#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace markup {

// How many times `pattern` occurs in `text`, left to right without overlap, compared exactly.
// 0 for an empty pattern or text.
std::size_t CountOccurrences(std::string_view text, std::string_view pattern);
std::size_t CountOccurrences(std::u16string_view text, std::u16string_view pattern);

// The characters after the first occurrence of `startMarker`, up to (not including) the first occurrence
// of `endMarker` after it. Empty when the start marker is missing or no end marker follows it.
// Both searches compare exactly.
std::string TextBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker);
std::u16string TextBetween(std::u16string_view text, std::u16string_view startMarker,
                           std::u16string_view endMarker);

} // namespace markup
