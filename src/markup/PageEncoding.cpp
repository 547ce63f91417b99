#include "markup/PageEncoding.h"

#include "markup/Windows1252.h"

#include <cstdint>
#include <optional>

namespace markup {
namespace {

// The page byte of c, or -1. The C1 control characters that Windows-1252 round-trips in the store
// become references here: a page byte in 0x80-0x9F always means the code page's own character.
int windows1252(char16_t c) {
    if (c >= 0x80 && c < 0xA0)
        return -1;
    const std::optional<unsigned char> byte = cp1252::ByteOf(c);
    return byte ? *byte : -1;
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
