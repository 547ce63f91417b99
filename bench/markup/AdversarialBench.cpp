// Preview and phpBB check on the tag-heavy shapes that once made them super-linear, and the 1 MB
// preview against its floor of 106 memchr passes, all in one run.
#include "ForumText.h"

#include "markup/PhpbbNormaliser.h"
#include "markup/Preview.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

std::u16string repeated(std::u16string_view piece, std::size_t times) {
    std::u16string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text.append(piece);
    return text;
}

std::size_t toFill(std::size_t bytes, std::u16string_view piece) {
    return bytes / piece.size();
}

// Shapes of about the given size (the counted ones keep their count: that is their shape).
std::u16string shape(int which, std::size_t bytes) {
    switch (which) {
    case 0:
        return repeated(u"[list=1]", toFill(bytes, u"[list=1]"));
    case 1:
        return repeated(u"[list=1]", toFill(bytes, u"[list=1]")) + u"[/list]";
    case 2:
        return repeated(u"[list=1][*]", 20000 * bytes / (1 << 20));
    case 3:
        return repeated(u"[color=", 30000 * bytes / (1 << 20)) + repeated(u"]", 30000 * bytes / (1 << 20));
    case 4:
        return repeated(u"[url=\"x\"]", 100000 * bytes / (1 << 20));
    case 5:
        return repeated(u"[quote=x]", 100000 * bytes / (1 << 20));
    case 6:
        return repeated(u"[size=\"12\"]", toFill(bytes, u"[size=\"12\"]"));
    // The two counted shapes again, filling the whole size.
    case 7:
        return repeated(u"[list=1][*]", toFill(bytes, u"[list=1][*]"));
    default:
        return repeated(u"[color=", bytes / 8) + repeated(u"]", bytes / 8);
    }
}

constexpr const char* kShapeNames[] = {"list=1 x N",          "list=1 x N + /list", "list=1 * x 20k",
                                       "color= x 30k nested", "url=\"x\" x 100k",   "quote=x x 100k",
                                       "size=\"12\" x N",     "list=1 * x N",       "color= x N nested"};

void arguments(benchmark::internal::Benchmark* b) {
    for (int which = 0; which < 9; ++which)
        for (int kilobytes : {PK_SHAPE_KILOBYTES})
            b->Args({which, kilobytes});
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
}

void label(benchmark::State& state, const std::u16string& text) {
    state.SetLabel(std::string(kShapeNames[state.range(0)]) + ", " + std::to_string(text.size()) + " chars");
}

void Shape_Preview(benchmark::State& state) {
    const std::u16string text =
        shape(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)) << 10);
    std::size_t pageSize = 0;
    for (auto _ : state)
        pageSize = markup::RenderPreview(text, u"Code", u"Citation").size();
    label(state, text);
    state.counters["page_bytes"] = static_cast<double>(pageSize);
}

void Shape_PhpbbCheck(benchmark::State& state) {
    const std::u16string text =
        shape(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)) << 10);
    for (auto _ : state) {
        const markup::PhpbbCounts counts = markup::CountPhpbbMarkers(text);
        benchmark::DoNotOptimize(markup::ConvertForPhpbb(text, counts));
    }
    label(state, text);
}

const std::u16string& forumMegabyte() {
    static const std::u16string text = forumEditorText(1 << 20);
    return text;
}

void Forum_Preview(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(markup::RenderPreview(forumMegabyte(), u"Code", u"Citation"));
}

void Forum_Floor106MemchrPasses(benchmark::State& state) {
    const std::string page = markup::PageFromEditor(forumMegabyte());
    for (auto _ : state) {
        for (int pass = 0; pass < 106; ++pass) {
            // A byte that the page never holds, so every pass reads the whole page.
            benchmark::DoNotOptimize(std::memchr(page.data(), 1, page.size()));
            benchmark::ClobberMemory();
        }
    }
}

BENCHMARK(Shape_Preview)->Apply(arguments);
BENCHMARK(Shape_PhpbbCheck)->Apply(arguments);
BENCHMARK(Forum_Preview)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(Forum_Floor106MemchrPasses)->Unit(benchmark::kMillisecond)->MinTime(0.2);

} // namespace

BENCHMARK_MAIN();
