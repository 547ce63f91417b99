// Start-up of the main window over a last forum of 10,000 and of 100,000 speeches, beside a bare Qt window
// shown the same way; and the switch to a forum of 10,000 and of 100,000 speeches, from a small forum and
// from a big one; and opening a speech of 5 MB.
#include "BenchWindow.h"
#include "ui/DropDownCombo.h"
#include "ui/MainWindow.h"
#include "ui/SpeechList.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// One installation with three forums, made once for the whole run.
struct Installation {
    QTemporaryDir dir;
    AppPaths paths;

    Installation() {
        paths = benchInstallation(dir.path());
        makeForum(QStringLiteral("Small"), 1);
        makeForum(QStringLiteral("Big10k"), 10000);
        makeForum(QStringLiteral("Big100k"), 100000);
        makeLongSpeech();
    }

    // A forum with one speech of about 5.2 MB (UTF-8, CR LF) and a short one.
    void makeLongSpeech() const {
        const QString folder = paths.defaultStoreRoot + QStringLiteral("Long/");
        QDir().mkpath(folder);
        QFile(folder + QStringLiteral("Court.txt")).open(QIODevice::WriteOnly);
        QFile file(folder + QStringLiteral("Long.txt"));
        file.open(QIODevice::WriteOnly);
        file.write(longText().toUtf8());
    }

    static QString longText() {
        QString text;
        for (int line = 0; text.size() < 5200000; ++line)
            text +=
                QStringLiteral("Ligne %1 : une réponse de modérateur, avec [b]balises[/b] et accents.\r\n")
                    .arg(line);
        return text;
    }

    void makeForum(const QString& name, int speeches) const {
        const QString folder = paths.defaultStoreRoot + name + QLatin1Char('/');
        QDir().mkpath(folder);
        for (int k = 0; k < speeches; ++k) {
            QFile file(folder +
                       QStringLiteral("Réponse %1.txt").arg(k * 7919 % speeches, 6, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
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

QString forumOf(std::int64_t speeches) {
    if (speeches == 100000)
        return QStringLiteral("Big100k");
    return speeches == 10000 ? QStringLiteral("Big10k") : QStringLiteral("Small");
}

// Starts the window over its installation and waits until it is on the screen.
void startShown(MainWindow& window, benchmark::State& state) {
    window.start();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        state.SkipWithError("window not exposed");
}

void BM_BareWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        QWidget window;
        window.resize(736, 414);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            state.SkipWithError("window not exposed");
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BareWindowShown)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartupWithLastForum(benchmark::State& state) {
    Installation& inst = installation();
    inst.setLastForum(forumOf(state.range(0)));
    SilentDialogs dialogs;
    for (auto _ : state) {
        MainWindow window(inst.paths, dialogs);
        startShown(window, state);
        QCoreApplication::processEvents();
        if (window.findChild<SpeechList*>(QStringLiteral("Canned"))->count() != state.range(0))
            state.SkipWithError("the last forum was not listed");
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupWithLastForum)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The canned list's bulk fill of 100,000 names, alone: the sort without the disk listing around it.
void BM_FillSpeechList(benchmark::State& state) {
    QStringList names;
    for (int k = 0; k < 100000; ++k)
        names << QStringLiteral("Réponse %1").arg(k * 7919 % 100000, 6, 10, QLatin1Char('0'));
    for (auto _ : state) {
        SpeechList list;
        list.addAll(names);
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(BM_FillSpeechList)->Unit(benchmark::kMillisecond);

// Switches to a forum of range(0) speeches from one of range(1) speeches (1: the small forum). Leaving a
// big forum clears its list, which is part of the timed switch.
void BM_SwitchToForum(benchmark::State& state) {
    Installation& inst = installation();
    inst.setLastForum(QStringLiteral("Small"));
    SilentDialogs dialogs;
    MainWindow window(inst.paths, dialogs);
    startShown(window, state);
    auto* forumBox = window.findChild<DropDownCombo*>(QStringLiteral("Forum"));
    const int toRow = forumBox->indexOfIgnoreCase(forumOf(state.range(0)));
    const int fromRow = forumBox->indexOfIgnoreCase(forumOf(state.range(1)));
    const auto* list = window.findChild<SpeechList*>(QStringLiteral("Canned"));
    const auto switchTo = [forumBox](int row) {
        forumBox->setCurrentIndex(row);
        emit forumBox->activated(row);
        QCoreApplication::processEvents(); // the list paints its first page
    };
    for (auto _ : state) {
        state.PauseTiming();
        switchTo(fromRow);
        if (list->count() != state.range(1))
            state.SkipWithError("the forum switched from was not listed");
        state.ResumeTiming();
        switchTo(toRow);
        state.PauseTiming();
        if (list->count() != state.range(0))
            state.SkipWithError("the forum was not listed");
        state.ResumeTiming();
    }
    state.counters["speeches"] = static_cast<double>(state.range(0));
    state.counters["from"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_SwitchToForum)
    ->Args({10000, 1})
    ->Args({10000, 100000})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A speech of about 5.2 MB opened by a click on it, from a short one: "handler" is the click's handler
// alone, the time the window cannot paint (read, decode, fingerprint, first piece into the editor);
// "whole" runs until the text is whole in the editor, the pieces going in from the event loop, and
// counts the longest turn of the event loop meanwhile.
void openLongSpeech(benchmark::State& state, bool whole) {
    Installation& inst = installation();
    inst.setLastForum(QStringLiteral("Long"));
    SilentDialogs dialogs;
    MainWindow window(inst.paths, dialogs);
    startShown(window, state);
    auto* list = window.findChild<SpeechList*>(QStringLiteral("Canned"));
    auto* editor = window.findChild<QPlainTextEdit*>(QStringLiteral("Canned2"));
    const auto click = [list](const QString& name) {
        emit list->mouseDown(Qt::LeftButton, QPoint());
        emit list->selectionReported(list->indexOfName(name));
    };
    double longestTurn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        click(QStringLiteral("Court"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        click(QStringLiteral("Long"));
        if (whole) {
            QElapsedTimer turn;
            while (editor->isReadOnly()) {
                turn.start();
                QCoreApplication::processEvents();
                longestTurn = std::max(longestTurn, double(turn.nsecsElapsed()) / 1e6);
            }
            QCoreApplication::processEvents(); // the editor paints its first page
        }
        state.PauseTiming();
        if (!whole)
            while (editor->isReadOnly())
                QCoreApplication::processEvents();
        if (editor->document()->characterCount() < 5000000)
            state.SkipWithError("the long speech was not shown");
        state.ResumeTiming();
    }
    if (whole)
        state.counters["longest_turn_ms"] = longestTurn;
}

void BM_OpenLongSpeech_Handler(benchmark::State& state) {
    openLongSpeech(state, false);
}
BENCHMARK(BM_OpenLongSpeech_Handler)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenLongSpeech_Whole(benchmark::State& state) {
    openLongSpeech(state, true);
}
BENCHMARK(BM_OpenLongSpeech_Whole)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same text put into a shown editor of the same size in one call, as the window did before the
// pieces, and painted: what one call blocks.
void BM_LongTextAtOnce(benchmark::State& state) {
    const QString text = Installation::longText().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QPlainTextEdit editor;
    editor.resize(580, 330);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        state.SkipWithError("editor not exposed");
    for (auto _ : state) {
        state.PauseTiming();
        editor.setPlainText(QStringLiteral("court"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        editor.setPlainText(text);
        editor.repaint();
    }
}
BENCHMARK(BM_LongTextAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { installation(); });
}
