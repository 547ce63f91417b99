/*
 * Starts a window with working settings, then makes configuration.ini refuse writes and picks
 * another forum. The speeches must be listed, the refusal told in a single message, and the
 * settings file left byte for byte as it was. The refusal comes either from an injected WriteFault
 * or from a real small file system that is filled or made read-only. A last test uses a forum
 * whose name cannot be stored on one settings line.
 */
#include "Controls.h"
#include "FullDisk.h"
#include "Platform.h"
#include "WindowFixture.h"
#include "WriteFault.h"

#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"

#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

// A configuration.ini that refuses writes (read-only, full) must not stop the window: picking a forum
// lists its speeches, the refusal is told once, and the program goes on.
class SettingsFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void pickingAForumListsItsSpeechesWhenTheSettingCannotBeWritten_data();
    void pickingAForumListsItsSpeechesWhenTheSettingCannotBeWritten();
    void forumNamedWithALineBreakIsListedButNotRemembered();
};

namespace {

enum class Fault { InjectedFullDisk, InjectedReadOnly, RealFullDisk, RealReadOnly };

} // namespace

void SettingsFaultsTest::pickingAForumListsItsSpeechesWhenTheSettingCannotBeWritten_data() {
    QTest::addColumn<Fault>("fault");
    // In the injected rows this text is also the error handed to WriteFault; in the real rows it
    // is only what the message must contain.
    QTest::addColumn<QString>("reason"); // part of the message shown
    QTest::newRow("full, injected") << Fault::InjectedFullDisk << QStringLiteral("No space left on device");
    QTest::newRow("read-only, injected") << Fault::InjectedReadOnly << QStringLiteral("Permission denied");
    QTest::newRow("full tmpfs") << Fault::RealFullDisk << QStringLiteral("No space left on device");
    QTest::newRow("read-only tmpfs") << Fault::RealReadOnly << QStringLiteral("is not writable");
}

void SettingsFaultsTest::pickingAForumListsItsSpeechesWhenTheSettingCannotBeWritten() {
    QFETCH(Fault, fault);
    QFETCH(QString, reason);
    // The real cases need a mounted file system, and the test is skipped with the reason where
    // there is none.
    const bool real = fault == Fault::RealFullDisk || fault == Fault::RealReadOnly;

    WindowFixture f;
    FullDisk disk;
    if (real) {
        if (!disk.mounted())
            QSKIP(qPrintable(disk.whyNot()));
        // The settings live on the small file system; the window reaches them through a link.
        QVERIFY(QFile::link(disk.path(QStringLiteral("configuration.ini")), f.paths().configFile));
    }
    f.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "Bonjour");
    f.writeFile(QStringLiteral("Jeux/Partie.txt"), "Jouons");
    f.writeFile(QStringLiteral("Jeux/Score.txt"), "42");
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    // Read after start-up, so that the comparison at the end covers only the writes tried from
    // here on.
    const QByteArray settingsBefore = f.readFile(QStringLiteral("configuration.ini"));

    // Declared outside the switch so that the fault object lives until the end of the test; a
    // local in a case would be gone at its break. It stays null in the real cases.
    std::unique_ptr<WriteFault> injected;
    switch (fault) {
    case Fault::InjectedFullDisk:
        // A full disk is imitated at the flush, when the data has to go out, and a read-only file
        // at the open, before a byte is written.
        injected = std::make_unique<WriteFault>(store::WriteStep::Flush, reason,
                                                QStringLiteral("configuration.ini"));
        break;
    case Fault::InjectedReadOnly:
        injected =
            std::make_unique<WriteFault>(store::WriteStep::Open, reason, QStringLiteral("configuration.ini"));
        break;
    case Fault::RealFullDisk:
        QVERIFY(disk.fill() > 0);
        break;
    case Fault::RealReadOnly:
        QVERIFY(disk.makeReadOnly());
        break;
    }

    // The pick changes the forum to remember, so it runs into the fault; the list and the session
    // must follow the pick all the same.
    f.pickForum(QStringLiteral("Jeux"));
    QCOMPARE(speechList(f.form())->items(), (QStringList{QStringLiteral("Partie"), QStringLiteral("Score")}));
    QCOMPARE(f.form().session().forum(), QStringLiteral("Jeux"));
    QCOMPARE(f.dialogs.messages.size(), 1);
    // The colon ends the language prefix, so the check holds for whichever language the message is
    // in.
    QVERIFY2(f.dialogs.messages.first().contains(QStringLiteral(":ImpossibleEcrire ")),
             qPrintable(f.dialogs.messages.first()));
    QVERIFY2(f.dialogs.messages.first().contains(reason), qPrintable(f.dialogs.messages.first()));

    // The program goes on: speeches open, another pick lists its forum, and the refusal is not told again.
    f.clickCanned(QStringLiteral("Score"));
    QCOMPARE(f.editorText(), QStringLiteral("42"));
    f.pickForum(QStringLiteral("Aide"));
    QCOMPARE(speechList(f.form())->items(), QStringList{QStringLiteral("Bienvenue")});
    QCOMPARE(f.dialogs.messages.size(), 1);
    // A refused write must not leave the file cut short or half replaced.
    QCOMPARE(f.readFile(QStringLiteral("configuration.ini")), settingsBefore);
}

void SettingsFaultsTest::forumNamedWithALineBreakIsListedButNotRemembered() {
    if (testplatform::windows)
        QSKIP("Windows allows no line break in a file name: such a forum cannot exist there");
    WindowFixture f;
    // Written as it stands after "Langue=", this name would end that line at "x" and add a second
    // one, "Canneds=elsewhere", which would replace the folder setting.
    const QString forum = QStringLiteral("x\nCanneds=elsewhere");
    f.writeFile(forum + QStringLiteral("/Piège.txt"), "texte");
    f.writeConfig({QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    // Drops what start-up may have said, so that the count below concerns the pick alone.
    f.dialogs.messages.clear();

    f.pickForum(forum);
    QCOMPARE(speechList(f.form())->items(), QStringList{QStringLiteral("Piège")});
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY2(f.dialogs.messages.first().contains(QStringLiteral("line break")),
             qPrintable(f.dialogs.messages.first()));
    // The folder setting still names the fixture's root, and no part of the forum's name has
    // reached the file.
    QCOMPARE(f.setting(QStringLiteral("Canneds")), f.root());
    QVERIFY(!f.configText().contains(QStringLiteral("elsewhere")));
}

QTEST_MAIN(SettingsFaultsTest)
#include "SettingsFaultsTest.moc"
