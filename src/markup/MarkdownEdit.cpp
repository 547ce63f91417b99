// The Markdown commands that do more than wrap the selection: line prefixes and code.
#include "markup/Dialects.h"

#include <algorithm>

namespace markup {
namespace {

bool isBlank(std::u16string_view line) {
    return std::all_of(line.begin(), line.end(), [](char16_t c) { return c == u' ' || c == u'\t'; });
}

// Start of the line holding `at`. A line break at `at` itself still belongs to the line it ends,
// hence the search from at - 1; zero is handled apart because the subtraction would wrap round.
std::size_t lineStart(std::u16string_view text, std::size_t at) {
    const std::size_t nl = at == 0 ? std::u16string_view::npos : text.rfind(u'\n', at - 1);
    return nl == std::u16string_view::npos ? 0 : nl + 1;
}

// The longest run of backticks in `text`.
std::size_t longestBacktickRun(std::u16string_view text) {
    std::size_t longest = 0, run = 0;
    for (char16_t c : text) {
        run = c == u'`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Expects a clamped selection and a non-empty prefix, both ensured by MarkdownEdit. The text after
// the selection's end is not part of the edit, even on the same line.
Edit prefixLines(std::u16string_view text, std::size_t selStart, std::size_t selLength,
                 std::u16string_view prefix) {
    const std::size_t from = lineStart(text, selStart);
    const std::size_t to = selStart + selLength;
    // A selection that ends right after a line break does not take the next line along.
    const std::size_t end = selLength > 0 && text[to - 1] == u'\n' ? to - 1 : to;
    const std::u16string_view block = text.substr(from, end - from);
    const std::u16string_view blankPrefix = prefix.front() == u'>' ? std::u16string_view(u">") : u"";
    Edit edit{from, end, {}, 0};
    std::size_t lineFrom = 0;
    while (true) {
        const std::size_t nl = block.find(u'\n', lineFrom);
        const std::u16string_view line =
            block.substr(lineFrom, nl == std::u16string_view::npos ? nl : nl - lineFrom);
        // A lone line takes the full prefix even when blank, so that a quote or list can be
        // started on an empty line.
        const bool onlyLine = lineFrom == 0 && nl == std::u16string_view::npos;
        // Quoting "a", a line break and an empty line gives "> a" and then ">".
        edit.text.append(isBlank(line) && !onlyLine ? blankPrefix : prefix).append(line);
        if (nl == std::u16string_view::npos)
            break;
        edit.text += u'\n';
        lineFrom = nl + 1;
    }
    // Without a selection the caret shifts by the prefix: at 4 in a text, "- " moves it to 6.
    edit.caret = selLength == 0 ? selStart + prefix.size() : from + edit.text.size();
    return edit;
}

Edit codeSpan(std::u16string_view text, std::size_t selStart, std::size_t selLength) {
    const std::u16string_view selected = text.substr(selStart, selLength);
    Edit edit{selStart, selStart + selLength, {}, 0};
    if (selected.find(u'\n') == std::u16string_view::npos) {
        // One backtick more than the longest run inside, so the content cannot close the span: a`b
        // goes between double backticks.
        const std::u16string ticks(longestBacktickRun(selected) + 1, u'`');
        // A span that starts or ends with a backtick needs a blank between it and the delimiters.
        const bool pad = !selected.empty() && (selected.front() == u'`' || selected.back() == u'`');
        const std::u16string_view blank = pad ? u" " : u"";
        edit.text.append(ticks).append(blank).append(selected).append(blank).append(ticks);
        edit.caret = selStart + edit.text.size();
        return edit;
    }
    const std::u16string fence(std::max<std::size_t>(3, longestBacktickRun(selected) + 1), u'`');
    std::u16string_view body = selected;
    // The closing fence brings its own line break, so keeping this one would add an empty line to
    // the code.
    if (body.back() == u'\n')
        body.remove_suffix(1);
    // A fence has to begin its own line.
    if (selStart > 0 && text[selStart - 1] != u'\n')
        edit.text += u'\n';
    edit.text.append(fence).append(u"\n").append(body).append(u"\n").append(fence);
    edit.caret = selStart + edit.text.size();
    const std::size_t after = selStart + selLength;
    // Restores the line break dropped from the body, or parts the fence from text that followed on
    // the same line. The caret is already set, so it stays before this break.
    if (selected.back() == u'\n' || (after < text.size() && text[after] != u'\n'))
        edit.text += u'\n';
    return edit;
}

} // namespace

Edit MarkdownEdit(CommandKind kind, std::u16string_view text, std::size_t selStart, std::size_t selLength,
                  std::u16string_view prefix) {
    selStart = std::min(selStart, text.size());
    selLength = std::min(selLength, text.size() - selStart);
    if (kind == CommandKind::PrefixLines && !prefix.empty())
        return prefixLines(text, selStart, selLength, prefix);
    if (kind == CommandKind::CodeSpan)
        return codeSpan(text, selStart, selLength);
    // Other kinds, and an empty prefix, give an edit that changes nothing and leaves the caret at
    // the selection's start.
    return Edit{selStart, selStart, {}, selStart};
}

} // namespace markup
