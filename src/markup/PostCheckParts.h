#pragma once

#include "markup/Dialects.h"
#include "markup/PostCheck.h"

#include <string>
#include <string_view>
#include <vector>

// The pieces the checks of PostCheck.h share.
namespace markup::detail {

std::u16string lower(std::u16string_view text);
std::u16string_view trimmed(std::u16string_view text);

// "#RGB", "#RRGGBB" or a colour name that browsers know.
bool isColour(std::u16string_view value);
// A whole number from 1 to 200.
bool isSize(std::u16string_view value);
// Starts with http:// or https://.
bool isWebAddress(std::u16string_view address);

struct TagInfo {
    std::u16string name;
    bool closes = true; // "[*]" has no closing tag
    bool code = false;  // what stands inside is not markup
};

// The tags a board of the dialect knows: what its toolbar and its "..." menu insert.
class KnownTags {
public:
    explicit KnownTags(Dialect dialect);
    const TagInfo* find(std::u16string_view name) const;

private:
    void add(std::u16string_view openText, bool closes);
    Dialect dialect_;
    std::vector<TagInfo> tags_;
};

// The line (1-based) of a position, by binary search over the line starts, found at the first question:
// a text without problems is never scanned for its lines.
class LineIndex {
public:
    explicit LineIndex(std::u16string_view text) : text_(text) {}
    std::size_t lineOf(std::size_t position);

private:
    std::u16string_view text_;
    std::vector<std::size_t> starts_;
};

std::vector<Finding> CheckMarkdown(std::u16string_view text);

} // namespace markup::detail
