#pragma once

#include "markup/Dialects.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace markup {

// What a board would show wrongly in a text before it is posted: the markup as its dialect reads it.
enum class Problem {
    NeverClosed,   // an opening tag (or emphasis run) without its closing one
    NoOpener,      // a closing tag without an opening one
    WrongNesting,  // a closing tag that closes over another one still open
    UnknownTag,    // a tag the board does not know
    EmptyAddress,  // a link or an image without its address
    BadAddress,    // an address with blanks in it, or an image that is no web address
    UnknownColour, // a colour that is neither a code (#RGB, #RRGGBB) nor a colour name
    BadSize,       // a size that is not a whole number from 1 to 200
    UnclosedFence, // Markdown: a code block whose closing fence is missing
    LinkNoAddress, // Markdown: [text]() or [text]( without its closing parenthesis
};

struct Finding {
    Problem problem;
    std::size_t position = 0; // where it stands in the text (UTF-16 offset)
    std::size_t line = 1;     // 1-based
    std::u16string what;      // the tag or run concerned, as written
    bool operator==(const Finding&) const = default;
};

// The problems of `text` for a board of `dialect`, in text order. Code blocks ([code], [php], fences,
// backticks) are not looked into. Finding nothing is the common case and costs one pass.
std::vector<Finding> CheckText(Dialect dialect, std::u16string_view text);

} // namespace markup
