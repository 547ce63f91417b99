// Preview and phpBB check on the tag-heavy shapes that once made them super-linear, and the 1 MB
// preview against its floor of 106 memchr passes, all in one run.
#include "ForumText.h"

#include "markup/PhpbbNormaliser.h"
#include "markup/Preview.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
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

// A piece repeated to fill about `bytes` (at least once).
std::u16string filled(std::u16string_view piece, std::size_t bytes) {
    return repeated(piece, std::max<std::size_t>(1, bytes / piece.size()));
}

// `opener` nested `count` times, then `closer` as many times.
std::u16string nested(std::u16string_view opener, std::u16string_view closer, std::size_t bytes) {
    const std::size_t count = std::max<std::size_t>(1, bytes / (opener.size() + closer.size()));
    return repeated(opener, count) + repeated(closer, count);
}

// One tag in other letters, then lower-case tags with another value filling the rest.
std::u16string afterOtherLetters(std::u16string_view first, std::u16string_view piece, std::size_t bytes) {
    return std::u16string(first) + filled(piece, bytes);
}

struct Shape {
    const char* name;
    std::u16string (*make)(std::size_t bytes);
};

// The tag-heavy shapes that once made the preview or the phpBB check super-linear, each of about the
// given size (the two counted ones keep their count: that is their shape).
const Shape kShapes[] = {
    {"list=1 x N", [](std::size_t b) { return filled(u"[list=1]", b); }},
    {"list=1 x N + /list", [](std::size_t b) { return filled(u"[list=1]", b) + u"[/list]"; }},
    {"list=1 * x 20k", [](std::size_t b) { return repeated(u"[list=1][*]", 20000 * b / (1 << 20)); }},
    {"color= x 30k nested",
     [](std::size_t b) { return nested(u"[color=", u"]", 30000 * 8 * b / (1 << 20)); }},
    {"url=\"x\" x 100k", [](std::size_t b) { return repeated(u"[url=\"x\"]", 100000 * b / (1 << 20)); }},
    {"quote=x x 100k", [](std::size_t b) { return repeated(u"[quote=x]", 100000 * b / (1 << 20)); }},
    {"size=\"12\" x N", [](std::size_t b) { return filled(u"[size=\"12\"]", b); }},
    {"list=1 * x N", [](std::size_t b) { return filled(u"[list=1][*]", b); }},
    // Openers nested as deep as the size allows.
    {"color= nested", [](std::size_t b) { return nested(u"[color=", u"]", b); }},
    {"color=\" nested", [](std::size_t b) { return nested(u"[color=\"", u"\"]", b); }},
    {"url= nested", [](std::size_t b) { return nested(u"[url=", u"]", b); }},
    {"url=\" nested", [](std::size_t b) { return nested(u"[url=\"", u"\"]", b); }},
    {"quote=\" nested", [](std::size_t b) { return nested(u"[quote=\"", u"\"]", b); }},
    {"quote= nested", [](std::size_t b) { return nested(u"[quote=", u"]", b); }},
    {"# nested", [](std::size_t b) { return nested(u"[#", u"]", b); }},
    {"/# nested", [](std::size_t b) { return nested(u"[/#", u"]", b); }},
    {"url] nested", [](std::size_t b) { return nested(u"[url]", u"[/url]", b); }},
    {"size= nested", [](std::size_t b) { return nested(u"[size=", u"]", b); }},
    {"COLOR=+color= nested", [](std::size_t b) { return nested(u"[COLOR=[color=", u"]]", b); }},
    // One opener in other letters before many lower-case ones with another value.
    {"COLOR=x + color=y x N",
     [](std::size_t b) { return afterOtherLetters(u"[COLOR=x]", u"[color=y]a", b); }},
    {"Url=x + url=y x N",
     [](std::size_t b) { return afterOtherLetters(u"[Url=x]b[/url]", u"[url=y]a[/url]", b); }},
    {"Color=\"x\" + color=\"y\" x N",
     [](std::size_t b) { return afterOtherLetters(u"[Color=\"x\"]", u"[color=\"y\"]a", b); }},
    {"Url=\"x\" + url=\"y\" x N",
     [](std::size_t b) { return afterOtherLetters(u"[Url=\"x\"]", u"[url=\"y\"]a[/url]", b); }},
    {"QUOTE=\"x\" + quote=\"y\" x N",
     [](std::size_t b) { return afterOtherLetters(u"[QUOTE=\"x\"]", u"[quote=\"y\"]a", b); }},
    {"Url]x + url]y x N",
     [](std::size_t b) { return afterOtherLetters(u"[Url]x[/url]", u"[url]y[/url]", b); }},
    {"SIZE=x + size=y x N", [](std::size_t b) { return afterOtherLetters(u"[SIZE=x]", u"[size=y]a", b); }},
    {"Email] + email] x N",
     [](std::size_t b) { return afterOtherLetters(u"[Email]", u"[email]a[/email]", b); }},
    // Openers in other letters piling up between lower-case ones.
    {"(COLOR=x color=y) x N", [](std::size_t b) { return filled(u"[COLOR=x][color=y]a", b); }},
    {"(Url=x url=y) x N", [](std::size_t b) { return filled(u"[Url=x]b[/url][url=y]a[/url]", b); }},
    {"(QUOTE=\"x\" quote=\"y\") x N",
     [](std::size_t b) { return filled(u"[QUOTE=\"x\"][quote=\"y\"]a", b); }},
    // Tags in other letters that match the lower-case ones, tags whose end cuts the next marker, nests
    // followed by flat tags.
    {"(COLOR=x color=x) x N", [](std::size_t b) { return filled(u"[COLOR=x][color=x]a", b); }},
    {"(Url]x url]x) x N", [](std::size_t b) { return filled(u"[Url]x[/url][url]x[/url]", b); }},
    {"color=\"] x N", [](std::size_t b) { return filled(u"[color=\"]x", b); }},
    {"QUOTE=\"+quote=\" nested", [](std::size_t b) { return nested(u"[QUOTE=\"[quote=\"", u"\"]\"]", b); }},
    {"COLOR=+color= nested, color=x x N",
     [](std::size_t b) { return nested(u"[COLOR=[color=", u"]]", b / 2) + filled(u"[color=x]a", b / 2); }},
};
constexpr int kShapeCount = static_cast<int>(std::size(kShapes));

// PK_SHAPE_KILOBYTES in the environment sets another size, to see how a shape's time grows.
int shapeKilobytes() {
    const char* size = std::getenv("PK_SHAPE_KILOBYTES");
    return size && std::atoi(size) > 0 ? std::atoi(size) : PK_SHAPE_KILOBYTES;
}

void arguments(benchmark::internal::Benchmark* b) {
    for (int which = 0; which < kShapeCount; ++which)
        b->Args({which, shapeKilobytes()});
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
}

std::u16string shape(int which, std::size_t bytes) {
    return kShapes[which].make(bytes);
}

void label(benchmark::State& state, const std::u16string& text) {
    state.SetLabel(std::string(kShapes[state.range(0)].name) + ", " + std::to_string(text.size()) + " chars");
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
