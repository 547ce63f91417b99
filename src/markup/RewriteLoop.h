#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace markup {

// A rewrite that builds its pattern from the page itself. N = the number of exact occurrences of `marker`,
// counted once; then N runs, each on the page the previous run left: X = the text between the first exact
// `marker` and the first exact `endMarker` after it (empty when either is missing), and the leftmost
// occurrence of marker + X + endMarker, letters a to z folded, is replaced by make(X).
//
// The result is exactly that of N whole-page searches and replacements, but each run starts searching
// where a folded marker can still begin and edits the page in place, so the loop stays linear in the page
// size instead of costing a whole-page pass per tag.
std::string RewriteLoop(std::string page, std::string_view marker, std::string_view endMarker,
                        const std::function<std::string(std::string_view)>& make);
// The same, reusing the memory of `spare` and leaving memory for the next reuse in it.
std::string RewriteLoop(std::string page, std::string_view marker, std::string_view endMarker,
                        const std::function<std::string(std::string_view)>& make, std::string& spare);

// The same loop handled one tag at a time: each run works only on the page after the previous run's
// replacement, exactly as a whole-page run would on that part, so a replacement is never searched again.
// Where no replacement holds the marker the result is that of RewriteLoop; where one does (a value that
// holds the marker), the page can no longer grow with every run.
// `out` lends its memory to the result.
std::string RewriteEachTag(std::string_view page, std::string_view marker, std::string_view endMarker,
                           const std::function<std::string(std::string_view)>& make, std::string out = {});

// Position of the first occurrence of `pattern` at or after `from`, letters a to z folded; npos if none.
std::size_t FindFolded(std::string_view text, std::string_view pattern, std::size_t from);

} // namespace markup
