#pragma once

#include <cstddef>
#include <string_view>

// Substring search over folded texts: the first position of `word` in `text`, or npos.
namespace picker {

std::size_t findIn(std::string_view text, std::string_view word);
std::size_t findIn(std::u16string_view text, std::u16string_view word);

} // namespace picker
