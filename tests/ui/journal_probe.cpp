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
                         dir + QStringLiteral("Canneds/"), dir + QStringLiteral("recovery/"),
                         dir + QStringLiteral("history/")};
    FakeDialogs dialogs;
    MainWindow window(paths, dialogs);
    if (!window.start())
        return 3;
    window.setJournalDelay(200);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 4;
    const int row = speechList(window)->indexOfIgnoreCase(QString::fromLocal8Bit(argv[2]));
    if (row < 0)
        return 5;
    emit speechList(window)->selectionReported(row);
    window.activateWindow();
    editor(window)->setFocus();
    editor(window)->moveCursor(QTextCursor::Start);
    QTest::keyClicks(editor(window), QString::fromLocal8Bit(argv[3]));
    return QApplication::exec();
}
