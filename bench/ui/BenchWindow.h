#pragma once

// What the window benchmarks share: dialogs that answer nothing, and a portable installation.
#include "settings/AppPaths.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <functional>

// Answers nothing: the benchmarks never ask a question.
class SilentDialogs : public Dialogs {
public:
    void showMessage(QWidget*, const QString&) override {}
    MessageButton messageDialog(QWidget*, const MessageRequest&) override { return NoButton; }
    void runTitleDialog(TitleDialog&) override {}
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return std::nullopt; }
    bool openLocalFile(const QString&) override { return false; }
    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
};

// The paths of a portable installation in `dir`, its catalogue written: one language, one text.
inline AppPaths benchInstallation(const QString& dir) {
    const AppPaths paths = portablePaths(dir);
    QFile catalogue(paths.languagesFile);
    catalogue.open(QIODevice::WriteOnly);
    catalogue.write("[English]\nChoisirForum=Choose a forum\n");
    return paths;
}

// A window benchmark program's whole run: offscreen unless a platform is set, `prepare` (its
// installation, made before any timing) once the application exists, then every benchmark.
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
