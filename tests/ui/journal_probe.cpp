// Not a test by itself: a real process for RecoveryTest to kill. It opens the real window over the
// temporary installation in argv[1], selects the speech argv[2], types argv[3] at the start of the
// editor (ASCII: that is what QTest types) and waits to be killed.
#include "Controls.h"
#include "FakeDialogs.h"
#include "ui/MainWindow.h"
#include "ui/SpeechList.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const AppPaths paths{dir + QStringLiteral("configuration.ini"), dir + QStringLiteral("langues.ini"),
                         dir + QStringLiteral("Canneds/"), dir + QStringLiteral("recovery/")};
    FakeDialogs dialogs;
    MainWindow window(paths, dialogs);
    if (!window.start())
        return 3;
    window.setJournalDelay(200);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 4;
    const int row = control<SpeechList>(window, "Canned")->indexOfIgnoreCase(QString::fromLocal8Bit(argv[2]));
    if (row < 0)
        return 5;
    emit control<SpeechList>(window, "Canned")->selectionReported(row);
    window.activateWindow();
    control<QPlainTextEdit>(window, "Canned2")->setFocus();
    control<QPlainTextEdit>(window, "Canned2")->moveCursor(QTextCursor::Start);
    QTest::keyClicks(control<QPlainTextEdit>(window, "Canned2"), QString::fromLocal8Bit(argv[3]));
    return QApplication::exec();
}
