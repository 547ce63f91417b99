/*
 * Makes a dialog seam throw while a button or menu handler is running, and checks that the window
 * survives. A row chooses the handler and the kind of exception; the test arms w.dialogs.failNext,
 * sets off the handler, then looks at the message, the text and the open speech. At the end it
 * uses the same window again, to show that previewing and saving still work.
 */
#include "Controls.h"
#include "OpenWindow.h"
#include "ui/SpeechList.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <new>
#include <stdexcept>

// No handler lets an exception end the program: the handler stops, a plain message says why, and the
// window goes on with the editor's text as it was.
class HandlerErrorsTest : public QObject {
    Q_OBJECT

private slots:
    void exceptionStopsOnlyTheHandler_data();
    void exceptionStopsOnlyTheHandler();
};

// Names the handler a row sets off. The table stores it as int, and the switch in the test casts
// it back.
enum class Trigger { Preview, Phpbb, Colour, AddSpeech };

// std::bad_alloc has its own message about memory; another exception, here a std::runtime_error,
// gets the general one.
void HandlerErrorsTest::exceptionStopsOnlyTheHandler_data() {
    QTest::addColumn<int>("trigger");
    QTest::addColumn<bool>("outOfMemory");
    QTest::addColumn<QString>("message");
    const QString memory = QStringLiteral("fr:MemoireInsuffisante");
    const QString other = QStringLiteral("fr:ErreurInattendue");
    QTest::newRow("preview, out of memory") << int(Trigger::Preview) << true << memory;
    QTest::newRow("preview, other error") << int(Trigger::Preview) << false << other;
    QTest::newRow("phpBB check, out of memory") << int(Trigger::Phpbb) << true << memory;
    QTest::newRow("colour, out of memory") << int(Trigger::Colour) << true << memory;
    QTest::newRow("new speech, other error") << int(Trigger::AddSpeech) << false << other;
}

void HandlerErrorsTest::exceptionStopsOnlyTheHandler() {
    QFETCH(int, trigger);
    QFETCH(bool, outOfMemory);
    QFETCH(QString, message);

    OpenWindow w(
        {{QStringLiteral("Accueil"), QStringLiteral("Bonjour")}, {QStringLiteral("Regles"), "Soyez"}});
    // The preview page goes to the current folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(w.dir());
    // A failed check returns from the test at once, so the old folder is restored by a guard and
    // not by a last line. The guard is declared after w and thus runs before w is destroyed.
    auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    w.edit(QStringLiteral("Accueil"), QStringLiteral("[b]Bonjour[/b] à tous"), 0, 5);
    // Emptied so that the count of 1 below covers only what the handler says.
    w.dialogs.messages.clear();
    w.dialogs.failNext = outOfMemory ? std::make_exception_ptr(std::bad_alloc())
                                     : std::make_exception_ptr(std::runtime_error("seam"));

    switch (Trigger(trigger)) {
    case Trigger::Preview:
        QTest::mouseClick(previewButton(w.form()), Qt::LeftButton);
        break;
    case Trigger::Phpbb:
        QTest::mouseClick(phpbbButton(w.form()), Qt::LeftButton);
        break;
    case Trigger::Colour:
        QTest::mouseClick(colourButton(w.form()), Qt::LeftButton);
        break;
    case Trigger::AddSpeech:
        addSpeechAction(w.form())->trigger();
        break;
    }

    // A pointer still set would mean that the handler never got to the throwing call, and the
    // checks below would prove nothing about exceptions.
    QVERIFY(!w.dialogs.failNext); // the seam was reached
    QCOMPARE(w.dialogs.messages.size(), 1);
    // Only the start is compared, which leaves room for details after the key; the full message is
    // printed if the check fails.
    QVERIFY2(w.dialogs.messages.first().startsWith(message), qPrintable(w.dialogs.messages.first()));
    QCOMPARE(w.editorText(), QStringLiteral("[b]Bonjour[/b] à tous"));
    QCOMPARE(w.form().session().speech(), QStringLiteral("Accueil"));

    // The window goes on: the preview works, and the text is saved at the next save point.
    w.dialogs.openedFiles.clear();
    QTest::mouseClick(previewButton(w.form()), Qt::LeftButton);
    QCOMPARE(w.dialogs.openedFiles.size(), 1);
    // Leaving Accueil is the save point: its edited text reaches the disk although a handler was
    // cut short before.
    w.clickCanned(QStringLiteral("Regles"));
    QCOMPARE(w.readSpeech(QStringLiteral("Accueil")), QStringLiteral("[b]Bonjour[/b] à tous"));
}

QTEST_MAIN(HandlerErrorsTest)
#include "HandlerErrorsTest.moc"
