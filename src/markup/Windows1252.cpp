/*
 * Converts between Windows-1252 bytes and UTF-16 units with one table, which CharOf indexes and
 * ByteOf searches, so the two directions agree.
 */
#include "markup/Windows1252.h"

#include <array>

namespace markup::cp1252 {
namespace {

// Bytes 0x80 to 0x9F; the other bytes are their own code points.
constexpr std::array<char16_t, 32> kHighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t CharOf(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighBytes[byte - 0x80] : char16_t(byte);
}

std::optional<unsigned char> ByteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    // Units 0x80 to 0x9F are looked up too: 0x81 stands in the table and gives byte 0x81, but 0x80
    // does not and gives nothing.
    for (std::size_t i = 0; i < kHighBytes.size(); ++i)
        if (kHighBytes[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

} // namespace markup::cp1252
