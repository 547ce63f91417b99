#pragma once

#include "markup/Dialects.h"

#include <set>
#include <string>
#include <string_view>

namespace markup {

// How the live preview shows a BBCode-family text as the boards of its dialect show it: bold, italic,
// sizes (below 20 in points, from 20 in percent), colours, quotes with their author, lists, code, links,
// images, alignment and spoilers. The text is escaped: nothing typed becomes HTML of its own. Tags the
// dialect does not know, and closers without an opener, stay as typed.
struct BoardHtmlOptions {
    std::u16string quoteCaption = u"Citation"; // the head of a quote, "Citation (Anne)" with an author
    std::u16string codeCaption = u"Code";
    std::u16string spoilerCaption = u"Spoiler";
    std::set<int> openSpoilers; // by their order in the text, from 0; the others show only their head
};

// Links are "<a href=...>"; an image is "<img src=...>" (the pane draws a placeholder with its address);
// a spoiler's head is a link to "spoiler:N", which the pane turns into opening or closing it.
std::u16string BoardToHtml(Dialect dialect, std::u16string_view text, const BoardHtmlOptions& options = {});

} // namespace markup
