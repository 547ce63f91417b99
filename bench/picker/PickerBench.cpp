// The picker's index side by side with its floors: building it beside reading the same files raw, and a
// three-letter query at half and full store size (its time should grow no faster than the store).
//
// The store holds PK_PICKER_BENCH_TEXTS texts (default 4,000, a short run); set it to 20000 for the
// size the picker is meant to keep up with (about 40 MB in 50 forums).
#include "BenchStore.h"

#include "picker/DecodeFold.h"
#include "picker/SearchIndex.h"
#include "store/ForumTexts.h"
#include "store/Scan.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstring>
#include <map>

namespace {

int fullSize() {
    const QByteArray set = qgetenv("PK_PICKER_BENCH_TEXTS");
    const int n = set.toInt();
    return n > 0 ? n : 4000;
}

const BenchStore& storeOf(int texts) {
    static std::map<int, std::unique_ptr<BenchStore>> stores;
    auto& store = stores[texts];
    if (!store)
        store = std::make_unique<BenchStore>(texts);
    return *store;
}

const picker::SearchIndex& indexOf(int texts) {
    static std::map<int, std::unique_ptr<picker::SearchIndex>> indexes;
    auto& index = indexes[texts];
    if (!index)
        index = std::make_unique<picker::SearchIndex>(picker::SearchIndex::build(storeOf(texts).root()));
    return *index;
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(fullSize() / 2)->Arg(fullSize())->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

// The files an index of the store holds (a speech's own file is left out once it has sub-categories):
// what the floors read.
QStringList heldFiles(const QString& root) {
    QStringList files;
    for (const QString& forum : store::ListForumFolders(root))
        for (const store::ForumTextFile& file : store::ListForumTexts(root, forum))
            files.append(root + forum + "/" + file.fileName);
    return files;
}

double heldTextBytes(const QString& root) {
    double bytes = 0;
    for (const QString& path : heldFiles(root))
        bytes += double(QFileInfo(path).size());
    return bytes;
}

// The floor: open, read and close every text file the index holds, nothing decoded, the paths known.
void BM_ReadFilesRaw(benchmark::State& state) {
    std::vector<QByteArray> paths;
    for (const QString& p : heldFiles(storeOf(int(state.range(0))).root()))
        paths.push_back(QFile::encodeName(p));
    std::vector<char> buffer(1 << 16);
    for (auto _ : state) {
        std::size_t total = 0;
        for (const QByteArray& p : paths) {
            const int fd = ::open(p.constData(), O_RDONLY);
            for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;)
                total += std::size_t(got);
            ::close(fd);
        }
        benchmark::DoNotOptimize(total);
        state.counters["MB"] = double(total) / 1e6;
    }
    state.SetComplexityN(state.range(0));
}

// Listing every forum, reading every file through the store's codec, folding and signing it.
void BM_BuildIndex(benchmark::State& state) {
    const BenchStore& store = storeOf(int(state.range(0)));
    for (auto _ : state) {
        const picker::SearchIndex index = picker::SearchIndex::build(store.root());
        if (index.size() != std::size_t(heldFiles(store.root()).size()))
            state.SkipWithError("texts missing from the index");
        benchmark::DoNotOptimize(index.size());
    }
    state.SetComplexityN(state.range(0));
}

#ifdef __GLIBC__
// The heap the index takes against its floor, the bytes of the texts it holds (their files' sizes): for
// texts of about 2,000 bytes and for short ones of about 100.
void BM_IndexMemory(benchmark::State& state) {
    const BenchStore store(int(state.range(0)), int(state.range(1)));
    const double textBytes = heldTextBytes(store.root());
    for (auto _ : state) {
        ::malloc_trim(0);
        const std::size_t before = ::mallinfo2().uordblks + ::mallinfo2().hblkhd;
        auto index = std::make_unique<picker::SearchIndex>(picker::SearchIndex::build(store.root()));
        const std::size_t after = ::mallinfo2().uordblks + ::mallinfo2().hblkhd;
        state.counters["texts_MB"] = textBytes / 1e6;
        state.counters["index_MB"] = double(after - before) / 1e6;
        state.counters["index_per_text_byte"] = double(after - before) / textBytes;
        benchmark::DoNotOptimize(index->size());
    }
}
BENCHMARK(BM_IndexMemory)
    ->Args({fullSize(), 1950})
    ->Args({fullSize(), 100})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
#endif

// One keystroke: the query as it stands after the third letter, answered with the 50 rows the picker
// shows. "mod" is in many names and texts; "qzx" is in none, so every text is ruled out or read.
void query(benchmark::State& state, const QString& typed) {
    const picker::SearchIndex& index = indexOf(int(state.range(0)));
    std::size_t total = 0;
    for (auto _ : state) {
        auto results = index.search(typed, "Forum 07", 50, &total);
        benchmark::DoNotOptimize(results);
    }
    state.counters["matches"] = double(total);
    state.SetComplexityN(state.range(0));
}

void BM_QueryThreeLettersFound(benchmark::State& state) {
    query(state, "mod");
}
void BM_QueryThreeLettersNotFound(benchmark::State& state) {
    query(state, "qzx");
}

// What a keystroke meets in the running program: the caches hold other things by then. Between two
// repetitions (off the clock) a buffer larger than the last-level cache is written over.
void disturbCaches() {
    static std::vector<char> other(64 << 20);
    for (std::size_t i = 0; i < other.size(); i += 64)
        other[i] = char(other[i] + 1);
    benchmark::DoNotOptimize(other.data());
}

// The floor of a query that reads every text: one memchr pass over each text's folded bytes (as the
// index folds them, one allocation each) for a byte none holds, with the same disturbance.
void BM_MemchrFloorDisturbed(benchmark::State& state) {
    std::vector<std::string> folded;
    for (const QString& path : heldFiles(storeOf(int(state.range(0))).root())) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const picker::DecodedText text = picker::decodeFolded(file.readAll());
        folded.push_back(text.folded.isNarrow() ? text.folded.narrow : std::string());
    }
    for (auto _ : state) {
        state.PauseTiming();
        disturbCaches();
        state.ResumeTiming();
        std::size_t found = 0;
        for (const std::string& text : folded) {
            const char* at = text.data();
            const char* end = at + text.size();
            found += std::memchr(at, '\x01', std::size_t(end - at)) != nullptr;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(state.range(0));
}

// "mod" as in BM_QueryThreeLettersFound, with the caches disturbed between repetitions.
void BM_QueryThreeLettersFoundDisturbed(benchmark::State& state) {
    const picker::SearchIndex& index = indexOf(int(state.range(0)));
    std::size_t total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        disturbCaches();
        state.ResumeTiming();
        auto results = index.search("mod", "Forum 07", 50, &total);
        benchmark::DoNotOptimize(results);
    }
    state.counters["matches"] = double(total);
    state.SetComplexityN(state.range(0));
}

// The same query as the picker runs it, a step of at most 8 ms at a time between turns of the event loop:
// the time of the whole query and its longest step, the longest the window's thread is held.
void steppedQuery(benchmark::State& state, const QString& typed) {
    const picker::SearchIndex& index = indexOf(int(state.range(0)));
    double longest = 0;
    int steps = 0;
    for (auto _ : state) {
        picker::SearchIndex::Search search(index, typed, "Forum 07", 50);
        for (bool done = false; !done;) {
            QElapsedTimer clock;
            clock.start();
            done = search.step(8'000'000);
            if (done) {
                auto results = search.results();
                benchmark::DoNotOptimize(results);
            }
            longest = std::max(longest, double(clock.nsecsElapsed()) / 1e6);
            ++steps;
        }
    }
    state.counters["longest_step_ms"] = longest;
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
    state.SetComplexityN(state.range(0));
}

void BM_QueryInStepsFound(benchmark::State& state) {
    steppedQuery(state, "mod");
}
void BM_QueryInStepsNotFound(benchmark::State& state) {
    steppedQuery(state, "qzx");
}

} // namespace

BENCHMARK(BM_ReadFilesRaw)->Apply(sizes);
BENCHMARK(BM_BuildIndex)->Apply(sizes);
BENCHMARK(BM_QueryThreeLettersFound)->Apply(sizes);
BENCHMARK(BM_MemchrFloorDisturbed)->Apply(sizes);
BENCHMARK(BM_QueryThreeLettersFoundDisturbed)->Apply(sizes);
BENCHMARK(BM_QueryThreeLettersNotFound)->Apply(sizes);
BENCHMARK(BM_QueryInStepsFound)->Apply(sizes);
BENCHMARK(BM_QueryInStepsNotFound)->Apply(sizes);

BENCHMARK_MAIN();
