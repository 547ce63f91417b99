#pragma once

#include <string>
#include <string_view>

namespace markup {

// Turns editor text (UTF-16) into the single-byte text of the preview page: Windows-1252 for every
// character that code page holds, and an HTML numeric character reference ("&#8364;" style) for every
// other one, so that nothing the user typed vanishes from the page. A surrogate pair becomes one reference
// to its code point; a lone surrogate becomes "&#65533;" (the replacement character).
std::string EncodePageText(std::u16string_view text);

// The same, appended to `out`; with `completeLineEnds`, a line feed that no carriage return precedes gets
// one, so that every line ends in CR LF.
void AppendPageText(std::string& out, std::u16string_view text, bool completeLineEnds);

} // namespace markup
