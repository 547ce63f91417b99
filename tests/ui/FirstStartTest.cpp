#include "Controls.h"
#include "WindowFixture.h"

#include <QDir>
#include <QTest>

// The first minutes of a new user, on a desktop in English (this test runs with LC_ALL=en_US.UTF-8).
class FirstStartTest : public QObject {
    Q_OBJECT

private slots:
    void languageFollowsTheDesktopAndTheFirstMessageWaitsForTheWindow();
    void storedLanguageWinsOverTheDesktop();
};

void FirstStartTest::languageFollowsTheDesktopAndTheFirstMessageWaitsForTheWindow() {
    WindowFixture f;
    // A "Bureau" folder would make the design's probe choose French.
    QDir(f.dir()).mkdir(QStringLiteral("Bureau"));
    QVERIFY(f.start());
    QCOMPARE(languageBox(f.form())->currentText(), QStringLiteral("English"));
    // Nothing is said before the window shows; then the message stands over it and says how to begin.
    QVERIFY(f.dialogs.messages.isEmpty());
    f.form().show();
    QTRY_COMPARE(f.dialogs.messages, QStringList{QStringLiteral("en:ChoisirForumDemarrage")});
    QTRY_COMPARE(f.setting(QStringLiteral("Langue2")), QStringLiteral("English"));
    QCOMPARE(f.dialogs.messagesOverVisibleWindow, QList<bool>{true});
}

void FirstStartTest::storedLanguageWinsOverTheDesktop() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=Fran\u00e7ais")});
    QVERIFY(f.start(true));
    QCOMPARE(languageBox(f.form())->currentText(), QStringLiteral("Fran\u00e7ais"));
    QTest::qWait(50);
    QVERIFY(f.dialogs.messages.isEmpty());
}

QTEST_MAIN(FirstStartTest)
#include "FirstStartTest.moc"
