// Start-up and close of the main window.
#include "ui/MainWindow.h"

#include "ui/CannedList.h"
#include "ui/Dialogs.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPlainTextEdit>

#include <exception>

bool TForm1::FormCreate() {
    setWindowTitle(QStringLiteral("Parlokeeper 1.39"));
    layoutListAndEditor();
    SearchPromptShown = true;
    Canned2->setEnabled(false);
    BBCode->setEnabled(false);
    created_ = true;
    return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
}

void TForm1::writeSplitterSetting() {}

void TForm1::runHandler(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        ShowMessage(QString::fromUtf8(error.what()));
    }
}
