#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace markup {

// Adapts BBCode for phpBB boards: quoted colour values and link addresses lose their quotes, quotation
// authors written without quotes get them. Works on the editor's text (UTF-16).
//
// The window's "PhpBB" button: stop when the text is empty; take PhpbbCounts; show PhpbbMessage with the
// catalogue text "NeedConv" (a warning with OK and Cancel) when PhpbbNeedsConversion, else with
// "NoNeedConv" (information, OK alone) and stop; on OK set the editor's text to ConvertForPhpbb.

struct PhpbbCounts {
    std::size_t colour = 0;       // "[color=\""
    std::size_t url = 0;          // "[url=\""
    std::size_t quotedAuthor = 0; // "[quote=\""
    std::size_t author = 0;       // "[quote=", quoted or not
};

// Counted exactly (lower case only), left to right without overlap.
PhpbbCounts CountPhpbbMarkers(std::u16string_view text);

// The three report lines, in order: colour, link, quotation.
std::array<std::u16string_view, 3> PhpbbReportLines(const PhpbbCounts& counts);

// True when a colour or link tag has a quoted value, or some quotation tag names its author unquoted.
bool PhpbbNeedsConversion(const PhpbbCounts& counts);

// The report lines, then "---", then `catalogueText`, joined by CR LF.
std::u16string PhpbbMessage(const PhpbbCounts& counts, std::u16string_view catalogueText);

// The three passes. Each run converts the first lower-case tag still waiting, at its own place, so that a
// mixed-case text ends fully converted; tags in other letters are left as they are.
// "[url=\"x\"]" -> "[url=x]", `runs` times.
std::u16string PhpbbLinkPass(std::u16string text, std::size_t runs);
// "[color=\"x\"]" -> "[color=x]", `runs` times.
std::u16string PhpbbColourPass(std::u16string text, std::size_t runs);
// "[quote=x]" -> "[quote=\"x\"]"; quoted authors stay. Any "[Iquote=" (the pass's own interim marker, in
// any letters) ends as "[quote=".
std::u16string PhpbbQuotePass(std::u16string text);

// Link, colour and quotation passes in this order, with the counts taken before the message box.
std::u16string ConvertForPhpbb(std::u16string text, const PhpbbCounts& counts);

} // namespace markup
