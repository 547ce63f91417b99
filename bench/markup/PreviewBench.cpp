// The whole preview against its floor: 106 memchr passes over the same page, one per rewrite.
#include "ForumText.h"

#include "markup/Preview.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

const std::u16string& editorText(std::size_t kilobytes) {
    static const std::u16string small = forumEditorText(100 << 10);
    static const std::u16string large = forumEditorText(1 << 20);
    return kilobytes == 100 ? small : large;
}

void Preview_Whole(benchmark::State& state) {
    const std::u16string& text = editorText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(markup::RenderPreview(text, u"Code", u"Citation"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void Floor_106MemchrPasses(benchmark::State& state) {
    const std::string page = markup::PageFromEditor(editorText(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        for (int pass = 0; pass < 106; ++pass) {
            // A byte that the page never holds, so every pass reads the whole page.
            benchmark::DoNotOptimize(std::memchr(page.data(), 1, page.size()));
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

BENCHMARK(Preview_Whole)->Arg(100)->Arg(1024)->Unit(benchmark::kMillisecond)->MinTime(0.1);
BENCHMARK(Floor_106MemchrPasses)->Arg(100)->Arg(1024)->Unit(benchmark::kMillisecond)->MinTime(0.1);

} // namespace

BENCHMARK_MAIN();
