#include "markup/PageEncoding.h"

#include <array>
#include <cstdint>

namespace markup {
namespace {

// Unicode characters of the bytes 0x80 to 0x9F in Windows-1252; 0 where the code page defines none.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte of c, or -1 when the code page cannot hold it.
int windows1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

void appendReference(std::string& out, std::uint32_t codePoint) {
    out += "&#";
    out += std::to_string(codePoint);
    out += ';';
}

} // namespace

void AppendPageText(std::string& out, std::u16string_view text, bool completeLineEnds) {
    out.reserve(out.size() + text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            if (completeLineEnds && c == u'\n' && (i == 0 || text[i - 1] != u'\r'))
                out += '\r';
            out += static_cast<char>(c);
            continue;
        }
        const int byte = windows1252(c);
        if (byte >= 0) {
            out += static_cast<char>(byte);
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            appendReference(out, 0x10000 + ((static_cast<std::uint32_t>(c) - 0xD800) << 10) +
                                     (text[i + 1] - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            appendReference(out, 0xFFFD);
        } else {
            appendReference(out, c);
        }
    }
}

std::string EncodePageText(std::u16string_view text) {
    std::string out;
    AppendPageText(out, text, false);
    return out;
}

} // namespace markup
