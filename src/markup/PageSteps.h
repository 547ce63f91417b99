#pragma once

#include <string>
#include <string_view>

namespace markup {

// Preview rewrites that walk the page once, tag by tag, where whole-page passes per tag would cost time
// quadratic in the number of tags.

// One numbered-list marker kind, left to right: each marker's content, up to the next "[/list]", gets
// `opening` in place of the marker and "</ol>" before that "[/list]" (which stays for the plain-list
// rewrite); a marker with no "[/list]" after it, or with nothing before it, is just removed. Only as many
// markers as the page held at the start are handled; the text around a removed marker may join into a
// new one, which is then the next.
std::string OpenNumberedLists(std::string page, std::string_view marker, std::string_view opening);

// Sizes left unquoted become percentages. A size tag, in any letters, runs from "[size=" to the next "]",
// so a "[size=" inside a tag's value is part of that value, not a tag. Every lower-case tag names its
// value, quotes removed; a tag without "]" names the empty value. Every tag whose value holds no quote
// and matches a named value (letters a to z folded) becomes "<span style=\"font-size: " + the value as
// first named + "%; line-height: normal;\">".
// `spare` lends its memory to the result and gets the page's memory back when the page changes.
std::string PercentSizes(std::string page, std::string& spare);

} // namespace markup
