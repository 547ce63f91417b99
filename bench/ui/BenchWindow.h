#pragma once

// What the window benchmarks share: dialogs that answer nothing, and a portable installation.
#include "settings/AppPaths.h"
#include "ui/Dialogs.h"

#include <QFile>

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
