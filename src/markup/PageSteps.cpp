#include "markup/PageSteps.h"

#include "markup/RewriteLoop.h"
#include "markup/TextHelpers.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace markup {
namespace {

constexpr std::string_view kListEnd = "[/list]";
constexpr std::string_view kCloseList = "</ol>";
constexpr std::string_view kSize = "[size=";

std::string folded(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return out;
}

// After a removed marker: a marker that now spans the join is the next one, so its start goes back to
// the page (which is read again from `read`), over the removed marker's own bytes.
void giveBackSpanningMarker(std::string& page, std::string& out, std::size_t& read, std::string_view marker) {
    const std::string_view rest = std::string_view(page).substr(read);
    for (std::size_t k = std::min(marker.size() - 1, out.size()); k > 0; --k) {
        if (out.ends_with(marker.substr(0, k)) && rest.starts_with(marker.substr(k))) {
            read -= k;
            std::memcpy(page.data() + read, out.data() + out.size() - k, k);
            out.resize(out.size() - k);
            return;
        }
    }
}

} // namespace

std::string OpenNumberedLists(std::string page, std::string_view marker, std::string_view opening) {
    const std::size_t runs = CountOccurrences(page, marker);
    if (runs == 0)
        return page;
    std::string out;
    out.reserve(page.size() + page.size() / 2);
    std::size_t read = 0;                    // page[read..] is not copied yet
    std::size_t closeAt = std::string::npos; // the "[/list]" that owes "</ol>"s
    std::size_t closers = 0;                 // how many
    const auto copyUpTo = [&](std::size_t to) {
        if (closers > 0 && closeAt < to) {
            out.append(page, read, closeAt - read);
            for (; closers > 0; --closers)
                out.append(kCloseList);
            read = closeAt;
        }
        out.append(page, read, to - read);
        read = to;
    };
    std::size_t nextEnd = page.find(kListEnd);
    for (std::size_t run = 0; run < runs; ++run) {
        const std::size_t at = page.find(marker, read);
        if (at == std::string::npos)
            break;
        const std::size_t contentStart = at + marker.size();
        // Markers only move forward and nothing ahead of them changes, so a "[/list]" found for one
        // marker serves every marker before it.
        if (nextEnd != std::string::npos && nextEnd < contentStart)
            nextEnd = page.find(kListEnd, contentStart);
        const std::size_t contentEnd = nextEnd;
        copyUpTo(at);
        read = contentStart;
        // Closers owed to this "[/list]" stand before it, so they are content of this list too.
        const bool owed = closers > 0 && closeAt == contentEnd;
        if (contentEnd != std::string::npos && (contentEnd > contentStart || owed)) {
            out.append(opening);
            closeAt = contentEnd;
            closers = owed ? closers + 1 : 1;
            continue;
        }
        giveBackSpanningMarker(page, out, read, marker);
    }
    copyUpTo(page.size());
    return out;
}

std::string PercentSizes(std::string page, std::string& spare) {
    struct Tag {
        std::size_t at, valueEnd;
    };
    std::vector<Tag> tags;
    std::unordered_map<std::string, std::string> named; // folded value -> value as first named
    for (std::size_t from = 0;;) {
        const std::size_t at = FindFolded(page, kSize, from);
        if (at == std::string_view::npos)
            break;
        const std::size_t valueStart = at + kSize.size();
        const std::size_t valueEnd = page.find(']', valueStart);
        if (page.compare(at, kSize.size(), kSize) == 0) {
            std::string value;
            if (valueEnd != std::string_view::npos)
                value = page.substr(valueStart, valueEnd - valueStart);
            value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
            named.emplace(folded(value), value);
        }
        if (valueEnd == std::string_view::npos)
            break; // no later tag has a "]" either
        tags.push_back({at, valueEnd});
        from = valueEnd + 1;
    }
    std::string out = std::move(spare);
    out.clear();
    std::size_t copied = 0;
    for (const Tag& tag : tags) {
        const std::string_view value =
            std::string_view(page).substr(tag.at + kSize.size(), tag.valueEnd - tag.at - kSize.size());
        if (value.find('"') != std::string_view::npos)
            continue;
        const auto name = named.find(folded(value));
        if (name == named.end())
            continue;
        if (copied == 0)
            out.reserve(page.size() + page.size() / 2);
        out.append(page, copied, tag.at - copied)
            .append("<span style=\"font-size: ")
            .append(name->second)
            .append("%; line-height: normal;\">");
        copied = tag.valueEnd + 1;
    }
    if (copied == 0) {
        spare = std::move(out);
        return page;
    }
    out.append(page, copied);
    spare = std::move(page);
    return out;
}

} // namespace markup
