#pragma once

#include <optional>

// Windows-1252, the code page of stores written on western Windows machines and of the preview page.
// Every byte decodes: the five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand
// for the control characters of the same value, as Windows decodes them, so decoding and encoding again
// gives the same bytes.
namespace markup::cp1252 {

char16_t CharOf(unsigned char byte);

// The byte that holds `c`, or nothing when the code page lacks it.
std::optional<unsigned char> ByteOf(char16_t c);

} // namespace markup::cp1252
