#include "Controls.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Each forum remembers its board's dialect in a hidden file of its folder: kept when chosen, shown when
// the forum opens again, after a restart and in a copy of the folder; a damaged file is told and kept.
class ForumBoardTest : public QObject {
    Q_OBJECT

private slots:
    void dialectFollowsTheForum();
    void travelsWithACopiedFolder();
    void viewingWritesNothing();
    void damagedFileIsToldAndKeptUntilADialectIsChosen();
    void refusedWriteIsTold();
};

namespace {

const QString settingsFile = QStringLiteral("/.parlokeeper");

void startWith(WindowFixture& w, const QStringList& forums, const QStringList& settings) {
    for (const QString& forum : forums)
        w.makeForum(forum);
    w.writeConfig(settings);
    QVERIFY(w.start());
}

} // namespace

void ForumBoardTest::dialectFollowsTheForum() {
    {
        WindowFixture w;
        startWith(w, {"Aide", "Jeux", "Cuisine"}, {"Langue=Aide", "Langue2=Français"});
        chooseDialect(w.form(), 2); // SLT for Aide
        QCOMPARE(w.readFile("Aide" + settingsFile), QByteArray("Dialect=SLT\n"));
        w.pickForum("Jeux");
        QCOMPARE(dialectButton(w.form())->text(), QStringLiteral("SLT")); // no file: the last chosen
        chooseDialect(w.form(), 5);                                       // Muxxu for Jeux
        w.pickForum("Aide");
        QCOMPARE(dialectButton(w.form())->text(), QStringLiteral("SLT"));
        QVERIFY(dialectMenu(w.form())->actions().at(2)->isChecked());
        w.pickForum("Cuisine");
        QCOMPARE(dialectButton(w.form())->text(), QStringLiteral("Muxxu")); // the last chosen
        w.pickForum("Aide");
        QVERIFY(w.form().close());
        w.end();
        // "Profile" keeps the dialect last chosen, as before.
        QCOMPARE(w.setting("Profile"), QStringLiteral("5"));

        // After a restart the forum opened at start-up shows its own dialect, not "Profile".
        QVERIFY(w.start());
        QCOMPARE(dialectButton(w.form())->text(), QStringLiteral("SLT"));
        QCOMPARE(markupToolbar(w.form())->title(), QStringLiteral("SLT"));
        w.pickForum("Cuisine");
        QCOMPARE(dialectButton(w.form())->text(), QStringLiteral("Muxxu"));
    }
}

void ForumBoardTest::travelsWithACopiedFolder() {
    WindowFixture first;
    startWith(first, {"Aide"}, {"Langue=Aide"});
    chooseDialect(first.form(), 3); // IDN
    first.end();

    WindowFixture second;
    second.makeForum("Aide copie");
    QVERIFY(QFile::copy(first.root() + "Aide" + settingsFile, second.root() + "Aide copie" + settingsFile));
    second.writeConfig({"Langue=Aide copie", "Profile=1"});
    QVERIFY(second.start());
    QCOMPARE(dialectButton(second.form())->text(), QStringLiteral("IDN"));
    QCOMPARE(second.forumFiles("Aide copie"), QStringList{".parlokeeper"});
}

void ForumBoardTest::viewingWritesNothing() {
    WindowFixture w;
    startWith(w, {"Aide", "Jeux"}, {"Langue=Aide", "Profile=4"});
    w.pickForum("Jeux");
    w.pickForum("Aide");
    QCOMPARE(dialectButton(w.form())->text(), QStringLiteral("Aceboard"));
    w.end();
    QVERIFY(!w.exists("Aide" + settingsFile));
    QVERIFY(!w.exists("Jeux" + settingsFile));
}

void ForumBoardTest::damagedFileIsToldAndKeptUntilADialectIsChosen() {
    WindowFixture w;
    w.makeForum("Aide");
    const QByteArray damaged("Dialect=SLT\ngarbage line\n");
    w.writeFile("Aide" + settingsFile, damaged);
    w.writeConfig({"Langue=Aide", "Langue2=English", "Profile=3"});
    QVERIFY(w.start());
    QCOMPARE(dialectButton(w.form())->text(), QStringLiteral("IDN"));
    QVERIFY(notice(w.form())->text().startsWith(WindowFixture::text("ReglagesForumIllisibles")));
    QCOMPARE(w.readFile("Aide" + settingsFile), damaged);

    chooseDialect(w.form(), 1);
    QCOMPARE(w.readFile("Aide" + settingsFile), QByteArray("Dialect=CCM\n"));
    const QStringList copies =
        QDir(w.root() + "Aide").entryList({".parlokeeper.*.bak"}, QDir::Hidden | QDir::Files);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(w.readFile("Aide/" + copies.first()), damaged);
}

void ForumBoardTest::refusedWriteIsTold() {
    WindowFixture w;
    startWith(w, {"Aide"}, {"Langue=Aide", "Langue2=English"});
    // A folder in the file's place: the choice cannot be kept, and nothing is lost.
    QVERIFY(QDir().mkpath(w.root() + "Aide" + settingsFile));
    chooseDialect(w.form(), 2);
    QCOMPARE(dialectButton(w.form())->text(), QStringLiteral("SLT"));
    QVERIFY(notice(w.form())->text().startsWith(WindowFixture::text("ReglagesForumNonEcrits")));
    QCOMPARE(w.dialogs.unexpected, QStringList());
}

QTEST_MAIN(ForumBoardTest)
#include "ForumBoardTest.moc"
