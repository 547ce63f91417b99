// Scan of a forum folder, and the one listing that opening a forum takes, beside a bare listing of the same
// folder (readdir, nothing kept): the floor; and the sub-category listing that a click on a speech runs.
#include "store/Scan.h"
#include "store/Subcats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <memory>

namespace {

// One forum folder per size, made once: `count` speeches, plus a sub-category for one in ten.
const QString& forumWith(int count) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    static std::map<int, QString> paths;
    auto& dir = folders[count];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        for (int i = 0; i < count; ++i) {
            const QByteArray base =
                QFile::encodeName(dir->path() + QStringLiteral("/Réponse %1").arg(i, 6, 10, QChar('0')));
            for (const QByteArray& name : {base + ".txt", base + ".court"}) {
                if (name.endsWith(".court") && i % 10 != 0)
                    continue;
                const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
                if (fd >= 0)
                    ::close(fd);
            }
        }
        paths[count] = dir->path();
    }
    return paths[count];
}

void BM_BareListing(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(forumWith(int(state.range(0))));
    for (auto _ : state) {
        DIR* dir = ::opendir(path.constData());
        std::size_t entries = 0;
        while (::readdir(dir) != nullptr)
            ++entries;
        ::closedir(dir);
        benchmark::DoNotOptimize(entries);
    }
    state.SetComplexityN(state.range(0));
}

void BM_Scan(benchmark::State& state) {
    const QString path = forumWith(int(state.range(0)));
    for (auto _ : state) {
        QStringList names = store::ListSpeechNames(path, false);
        benchmark::DoNotOptimize(names);
        if (names.size() != state.range(0))
            state.SkipWithError("wrong count");
    }
    state.SetComplexityN(state.range(0));
}

// What opening a forum lists: the speeches, the watcher's file names and the leftovers test, in one
// listing of the folder.
void BM_ListForum(benchmark::State& state) {
    const QFileInfo forum(forumWith(int(state.range(0))));
    const QString storeRoot = forum.absolutePath() + QLatin1Char('/');
    for (auto _ : state) {
        const store::ForumListing listing = store::ListForum(storeRoot, forum.fileName());
        benchmark::DoNotOptimize(listing);
        if (listing.speeches.size() != state.range(0))
            state.SkipWithError("wrong count");
    }
    state.SetComplexityN(state.range(0));
}

// The sub-categories of one speech, as a click on it lists them: range(1) is 1 for a speech that has one
// (its owner is then decided over every speech of the forum), 0 for one that has none.
void BM_ListSubcats(benchmark::State& state) {
    const QFileInfo forum(forumWith(int(state.range(0))));
    const QString storeRoot = forum.absolutePath() + QLatin1Char('/');
    const QString speech =
        state.range(1) != 0 ? QStringLiteral("Réponse 000000") : QStringLiteral("Réponse 000001");
    for (auto _ : state) {
        const QStringList subcats = store::ListSubcats(storeRoot, forum.fileName(), speech);
        benchmark::DoNotOptimize(subcats);
        if (subcats.size() != state.range(1))
            state.SkipWithError("wrong sub-categories");
    }
}

} // namespace

BENCHMARK(BM_ListSubcats)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListing)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_Scan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ListForum)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
