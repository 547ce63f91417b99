// ReplaceText against common replace loops, on the same forum-like text in the same run.
#include "ForumText.h"

#include "markup/ReplaceText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string.h>

namespace {

// The two arrays are read with the same index. The pairs cover a replacement of equal length (3
// for 3), a shorter one (7 for 8) and a longer one (23 for 20).
constexpr std::string_view kPatterns[] = {"[b]", "[/color]", "[quote=\"Moderateur\"]"};
constexpr std::string_view kReplacements[] = {"<b>", "</span>", "<div class=\"quote\">Modo"};

// Both texts are built on the first call, whichever size is asked for, and then kept. Any value
// other than 1 gives the 10 MB text.
const std::string& text(std::size_t megabytes) {
    static const std::string one = forumText(1 << 20);
    static const std::string ten = forumText(10 << 20);
    return megabytes == 1 ? one : ten;
}

// Arguments: megabytes of text, index of the pattern (3, 8 and 20 characters).
void arguments(benchmark::internal::Benchmark* b) {
    for (int mb : {1, 10})
        for (int p : {0, 1, 2})
            b->Args({mb, p});
    b->Unit(benchmark::kMillisecond)->MinTime(0.05);
}

// `find` takes an offset into `t` and must return an offset into `t` too, not one relative to its
// argument, or npos when nothing is left.
template <class Find>
std::string replaceLoop(std::string_view t, std::string_view pattern, std::string_view replacement,
                        Find find) {
    // Room for the longest possible result, so that the loop never reallocates (ReplaceText does not).
    const std::size_t growth = replacement.size() > pattern.size() ? replacement.size() - pattern.size() : 0;
    std::string out;
    // The division bounds the matches that fit without overlapping, so `pattern` must not be
    // empty. For 100 characters, a pattern of 20 and a replacement of 23: 100 + 5 * 3 = 115,
    // exactly five replacements.
    out.reserve(t.size() + t.size() / pattern.size() * growth);
    std::size_t copied = 0;
    for (std::size_t at = find(copied); at != std::string_view::npos; at = find(copied)) {
        out.append(t.substr(copied, at - copied)).append(replacement);
        // Going on after the whole match keeps matches from overlapping, and replaced text is
        // never searched again.
        copied = at + pattern.size();
    }
    out.append(t.substr(copied));
    return out;
}

// The std::function is called once per whole text, not per match, so its indirect call hardly
// weighs on the time.
void run(benchmark::State& state,
         const std::function<std::string(std::string_view, std::string_view, std::string_view)>& replace) {
    const std::string& t = text(static_cast<std::size_t>(state.range(0)));
    const auto pattern = kPatterns[state.range(1)];
    const auto replacement = kReplacements[state.range(1)];
    for (auto _ : state)
        benchmark::DoNotOptimize(replace(t, pattern, replacement));
    // Counts the bytes of the input, not of the result, so rates compare across replacements of
    // different lengths.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.size()));
    state.SetLabel(std::to_string(pattern.size()) + " chars");
}

void ReplaceText_AllExact(benchmark::State& state) {
    run(state, [](auto t, auto p, auto r) { return markup::ReplaceText(t, p, r, markup::ReplaceAll); });
}

void ReplaceText_AllFolded(benchmark::State& state) {
    run(state, [](auto t, auto p, auto r) {
        return markup::ReplaceText(t, p, r, markup::ReplaceAll | markup::IgnoreCase);
    });
}

void Memmem_AllExact(benchmark::State& state) {
    run(state, [](std::string_view t, std::string_view p, std::string_view r) {
        return replaceLoop(t, p, r, [&](std::size_t from) {
            // The hit points into the whole text, so subtracting t.data() gives the absolute
            // offset that replaceLoop expects.
            const void* hit = memmem(t.data() + from, t.size() - from, p.data(), p.size());
            return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - t.data())
                       : std::string_view::npos;
        });
    });
}

void StringFind_AllExact(benchmark::State& state) {
    run(state, [](std::string_view t, std::string_view p, std::string_view r) {
        return replaceLoop(t, p, r, [&](std::size_t from) { return t.find(p, from); });
    });
}

// The searcher is built once per replaced text and reused for each match; building its skip table
// is part of the measured time.
template <class Searcher>
std::string searcherLoop(std::string_view t, std::string_view p, std::string_view r,
                         const Searcher& searcher) {
    return replaceLoop(t, p, r, [&](std::size_t from) {
        const auto hit = searcher(t.begin() + static_cast<std::ptrdiff_t>(from), t.end()).first;
        return hit == t.end() ? std::string_view::npos : static_cast<std::size_t>(hit - t.begin());
    });
}

void StdHorspool_AllExact(benchmark::State& state) {
    run(state, [](std::string_view t, std::string_view p, std::string_view r) {
        return searcherLoop(t, p, r, std::boyer_moore_horspool_searcher(p.begin(), p.end()));
    });
}

// Folds ASCII letters only, 'b' (98) to 'B' (66); the bytes of accented UTF-8 letters pass
// unchanged.
char fold(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

void StdHorspool_AllFolded(benchmark::State& state) {
    run(state, [](std::string_view t, std::string_view p, std::string_view r) {
        // Hash and equality must fold alike: if 'b' and 'B' hashed apart, the skip table could
        // jump over a match.
        const auto hash = [](char c) { return std::hash<char>()(fold(c)); };
        const auto equal = [](char a, char b) { return fold(a) == fold(b); };
        return searcherLoop(t, p, r, std::boyer_moore_horspool_searcher(p.begin(), p.end(), hash, equal));
    });
}

BENCHMARK(ReplaceText_AllExact)->Apply(arguments);
BENCHMARK(Memmem_AllExact)->Apply(arguments);
BENCHMARK(StringFind_AllExact)->Apply(arguments);
BENCHMARK(StdHorspool_AllExact)->Apply(arguments);
BENCHMARK(ReplaceText_AllFolded)->Apply(arguments);
BENCHMARK(StdHorspool_AllFolded)->Apply(arguments);

} // namespace

BENCHMARK_MAIN();
