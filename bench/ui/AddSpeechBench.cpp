// A speech added (the list's menu, a name typed) to a forum of 1,000,000 speeches and to one of 10, through
// the real window: "handler" is the add's handler alone, the time the window cannot paint; the event loop
// then runs for half a second (the folder watcher reports the new file), and its longest turn is counted.
// Beside them, a bare listing of the big folder (readdir, nothing kept): the floor of any full listing.
#include "BenchWindow.h"
#include "ui/MainWindow.h"
#include "ui/TitleDialog.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Answers the title dialog with the next name, and nothing else.
class NamingDialogs : public SilentDialogs {
public:
    QString next;
    void runTitleDialog(TitleDialog& dialog) override {
        dialog.prepareToShow();
        dialog.titleEdit->setText(next);
        dialog.validate();
    }
};

struct Installation {
    QTemporaryDir dir;
    AppPaths paths;

    Installation() {
        paths = benchInstallation(dir.path());
        makeForum(QStringLiteral("Big"), 1000000);
        makeForum(QStringLiteral("Small"), 10);
    }

    QString forumPath(const QString& name) const { return paths.defaultStoreRoot + name; }

    void makeForum(const QString& name, int speeches) const {
        QDir().mkpath(forumPath(name));
        for (int k = 0; k < speeches; ++k) {
            const QByteArray file = QFile::encodeName(
                forumPath(name) + QStringLiteral("/Réponse %1.txt").arg(k, 7, 10, QChar('0')));
            const int fd = ::open(file.constData(), O_WRONLY | O_CREAT, 0644);
            if (fd >= 0)
                ::close(fd);
        }
    }

    void setLastForum(const QString& forum) const {
        QFile config(paths.configFile);
        config.open(QIODevice::WriteOnly | QIODevice::Truncate);
        config.write("[Parlokeeper]\nLangue2=English\nLangue=" + forum.toUtf8() + "\n");
    }
};

Installation& installation() {
    static Installation instance;
    return instance;
}

void BM_BareListingOfBigForum(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(installation().forumPath(QStringLiteral("Big")));
    for (auto _ : state) {
        DIR* dir = ::opendir(path.constData());
        std::size_t entries = 0;
        while (::readdir(dir) != nullptr)
            ++entries;
        ::closedir(dir);
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_BareListingOfBigForum)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AddSpeech(benchmark::State& state) {
    Installation& inst = installation();
    const QString forum = state.range(0) == 1000000 ? QStringLiteral("Big") : QStringLiteral("Small");
    inst.setLastForum(forum);
    NamingDialogs dialogs;
    MainWindow window(inst.paths, dialogs);
    window.start();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        state.SkipWithError("window not exposed");
    auto* add = window.findChild<QAction*>(QStringLiteral("AjouterunCannedSpeech1"));
    double longestTurn = 0;
    int made = 0;
    for (auto _ : state) {
        dialogs.next = QStringLiteral("Nouvelle %1").arg(++made);
        add->trigger();
        state.PauseTiming();
        if (!QFile::exists(inst.forumPath(forum) + QLatin1Char('/') + dialogs.next + QStringLiteral(".txt")))
            state.SkipWithError("the speech was not added");
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 500) {
            QElapsedTimer turn;
            turn.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            longestTurn = std::max(longestTurn, double(turn.nsecsElapsed()) / 1e6);
        }
        state.ResumeTiming();
    }
    state.counters["longest_turn_after_ms"] = longestTurn;
    window.close();
    for (int k = 1; k <= made; ++k)
        QFile::remove(inst.forumPath(forum) + QStringLiteral("/Nouvelle %1.txt").arg(k));
}
BENCHMARK(BM_AddSpeech)->Arg(10)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { installation(); });
}
