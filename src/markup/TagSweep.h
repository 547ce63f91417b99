#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace markup {

struct SweepOutcome {
    std::string page;     // the page after the runs the sweep made; when it made none, `out` given back
    std::size_t runsLeft; // runs still to make the plain way (0 when the sweep made them all)
};

// The first `runs` runs of RewriteLoop's loop, made in one walk over the page when the loop's shape
// allows it: a marker that begins with "[" and holds no other, an end without letters or "[" that cannot
// overlap itself, and a replacement that wraps the value in fixed text which can neither hold nor touch
// a marker or an end. Then no run can make a new marker or end, a run whose match is the first exact
// tag is two small edits (its marker and its end) found by cursors that only move forward, and tags in
// other letters wait in a table of their values until a run's value matches one.
// Where the page holds what the walk does not cover (a tag in other letters whose value holds a
// marker, for example), the sweep stops and reports the runs left, with the page as they left it.
// `out` lends its memory to the result.
SweepOutcome SweepTagLoop(std::string_view page, std::size_t runs, std::string_view marker,
                          std::string_view endMarker,
                          const std::function<std::string(std::string_view)>& make, std::string out = {});

} // namespace markup
