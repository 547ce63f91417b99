// Another program adds a speech to a forum of 10,000 speeches that the window shows: the time from the
// file's creation to the refreshed list, with the watcher's real settle interval and with none. Beside
// it, in the same run: the system's own report of the change (a bare QFileSystemWatcher, nothing
// read) and a plain listing of the same forum (QDir::entryList), the work a refresh cannot avoid.
#include "BenchWindow.h"
#include "store/StoreWatcher.h"
#include "ui/MainWindow.h"
#include "ui/SpeechList.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int speeches = 10000;

// A portable installation whose last forum holds 10,000 speeches, made once for the whole run.
struct Installation {
    QTemporaryDir dir;
    AppPaths paths;
    QString forum;

    Installation() {
        paths = benchInstallation(dir.path());
        forum = paths.defaultStoreRoot + QStringLiteral("Big10k/");
        QDir().mkpath(forum);
        for (int k = 0; k < speeches; ++k) {
            QFile file(forum + QStringLiteral("Réponse %1.txt").arg(k, 6, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
        }
        QFile config(paths.configFile);
        config.open(QIODevice::WriteOnly | QIODevice::Truncate);
        config.write("[Parlokeeper]\nLangue2=English\nLangue=Big10k\n");
    }
};

Installation& installation() {
    static Installation instance;
    return instance;
}

void touchNew(const QString& path) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

// Runs the event loop until `done` or ten seconds; returns false on the timeout.
template <class Done> bool processUntil(Done done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// Adds, then removes, one speech from outside; the time of each change until the list shows it.
void measureWindow(benchmark::State& state, int settleMs) {
    Installation& inst = installation();
    SilentDialogs dialogs;
    MainWindow window(inst.paths, dialogs);
    window.start();
    window.show();
    window.storeWatcher().setSettleInterval(settleMs);
    auto* list = window.findChild<SpeechList*>(QStringLiteral("Canned"));
    if (!list || list->count() != speeches) {
        state.SkipWithError("the forum is not listed");
        return;
    }
    const QString path = inst.forum + QStringLiteral("Ajout.txt");
    bool present = false;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (present)
            QFile::remove(path);
        else
            touchNew(path);
        present = !present;
        const int wanted = present ? speeches + 1 : speeches;
        if (!processUntil([&] { return list->count() == wanted; })) {
            state.SkipWithError("the list did not follow the change");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    QFile::remove(path);
}

void BM_ChangeToRefreshedList(benchmark::State& state) {
    measureWindow(state, store::StoreWatcher().settleInterval());
}

void BM_ChangeToRefreshedListNoSettle(benchmark::State& state) {
    measureWindow(state, 0);
}

// The floor of any watcher: the system reports the change, nothing is read.
void BM_BareWatcherEvent(benchmark::State& state) {
    Installation& inst = installation();
    QFileSystemWatcher watcher({inst.forum});
    int events = 0;
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, [&] { ++events; });
    const QString path = inst.forum + QStringLiteral("Ajout.txt");
    bool present = false;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const int before = events;
        if (present)
            QFile::remove(path);
        else
            touchNew(path);
        present = !present;
        if (!processUntil([&] { return events > before; })) {
            state.SkipWithError("no event");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // A second event of the same change must not count for the next round.
        QCoreApplication::processEvents();
    }
    QFile::remove(path);
}

// What a refresh must do at least: list the forum.
void BM_PlainListing(benchmark::State& state) {
    const QDir forum(installation().forum);
    for (auto _ : state) {
        QStringList names = forum.entryList(QDir::Files);
        benchmark::DoNotOptimize(names);
    }
}

} // namespace

BENCHMARK(BM_BareWatcherEvent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_PlainListing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeToRefreshedListNoSettle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ChangeToRefreshedList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv);
}
