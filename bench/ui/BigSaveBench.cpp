// The save of an edited speech of 200 MB when the user clicks another speech, through the real window:
// the window's longest gap (a timer on its thread, due every millisecond, tells how long it waited at
// most), the time until the other speech is open, and the memory that the save took beyond what the
// process held before (its peak resident size, reset before the click). Beside it, the floor: the same
// bytes written by the store's checked replace alone, already encoded.
#include "BenchWindow.h"
#include "store/TextFile.h"
#include "ui/MainWindow.h"
#include "ui/SpeechList.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

constexpr qint64 kTextBytes = 200'000'000;

struct Installation {
    QTemporaryDir dir;
    AppPaths paths;
    QString folder;

    Installation() {
        paths = benchInstallation(dir.path());
        folder = paths.defaultStoreRoot + QStringLiteral("Long/");
        QDir().mkpath(folder);
        QFile(folder + QStringLiteral("Court.txt")).open(QIODevice::WriteOnly);
        QFile file(folder + QStringLiteral("Long.txt"));
        file.open(QIODevice::WriteOnly);
        const QByteArray line =
            QStringLiteral("Ligne : une réponse de modérateur, avec [b]balises[/b] et accents.\r\n").toUtf8();
        for (qint64 written = 0; written < kTextBytes; written += line.size())
            file.write(line);
        QFile config(paths.configFile);
        config.open(QIODevice::WriteOnly);
        config.write("[Parlokeeper]\nLangue2=English\nLangue=Long\n");
    }
};

Installation& installation() {
    static Installation instance;
    return instance;
}

// Resident memory of the process, in MB: now, and at its peak since the last reset.
double statusMegabytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key) {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
    }
    return 0;
}

void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Measures the longest wait between two of its turns on the window's thread.
class GapProbe {
public:
    GapProbe() {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, clock_.nsecsElapsed() / 1e6);
            clock_.restart();
        });
    }
    void start() {
        longest_ = 0;
        clock_.start();
        timer_.start();
    }
    double stop() {
        timer_.stop();
        return std::max(longest_, clock_.nsecsElapsed() / 1e6);
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    double longest_ = 0;
};

void BM_ReplaceFileFloor(benchmark::State& state) {
    QFile source(installation().folder + QStringLiteral("Long.txt"));
    source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    const QString target = installation().folder + QStringLiteral("Copie.bin");
    for (auto _ : state) {
        const store::Status written = store::replaceFile(target, bytes);
        if (!written.ok())
            state.SkipWithError(written.reason().toStdString().c_str());
    }
    QFile::remove(target);
}
BENCHMARK(BM_ReplaceFileFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// `switching`: the save point is a click on another speech, which then replaces the editor's document;
// otherwise it is Ctrl+S, the save alone.
void saveEditedBigText(benchmark::State& state, bool switching) {
    Installation& inst = installation();
    SilentDialogs dialogs;
    MainWindow window(inst.paths, dialogs);
    window.start();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        state.SkipWithError("window not exposed");
    auto* list = window.findChild<SpeechList*>(QStringLiteral("Canned"));
    auto* editor = window.findChild<QPlainTextEdit*>(QStringLiteral("Canned2"));
    const auto click = [list](const QString& name) {
        emit list->mouseDown(Qt::LeftButton, QPoint());
        emit list->selectionReported(list->indexOfName(name));
    };
    auto* saveKey = window.findChild<QShortcut*>(QStringLiteral("SaveShortcut"));
    const QString longPath = inst.folder + QStringLiteral("Long.txt");
    GapProbe probe;
    double longestGap = 0;
    double extraPeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (switching || list->itemIndex() != list->indexOfName(QStringLiteral("Long")))
            click(QStringLiteral("Long"));
        while (editor->isReadOnly())
            QCoreApplication::processEvents();
        QTextCursor cursor(editor->document());
        cursor.insertText(QStringLiteral("É"));
        const qint64 sizeBefore = QFileInfo(longPath).size();
        QCoreApplication::processEvents();
        const double before = statusMegabytes("VmRSS:");
        resetPeak();
        probe.start();
        state.ResumeTiming();
        if (switching)
            click(QStringLiteral("Court"));
        else
            emit saveKey->activated();
        while (window.isSaving())
            QCoreApplication::processEvents();
        state.PauseTiming();
        longestGap = std::max(longestGap, probe.stop());
        extraPeak = std::max(extraPeak, statusMegabytes("VmHWM:") - before);
        if (QFileInfo(longPath).size() != sizeBefore + 2)
            state.SkipWithError("the edited text did not reach its file");
        state.ResumeTiming();
    }
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["extra_peak_MB"] = extraPeak;
    state.counters["text_MB"] = kTextBytes / 1e6;
}
void BM_SaveEditedBigText_CtrlS(benchmark::State& state) {
    saveEditedBigText(state, false);
}
BENCHMARK(BM_SaveEditedBigText_CtrlS)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_SaveEditedBigText_ClickOther(benchmark::State& state) {
    saveEditedBigText(state, true);
}
BENCHMARK(BM_SaveEditedBigText_ClickOther)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { installation(); });
}
