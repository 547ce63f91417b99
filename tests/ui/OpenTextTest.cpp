/*
 * Calls the window's openText against a small store of two forums and compares its result with
 * what shows afterwards: the session's forum, the forum box and the editor's text. Files and
 * configuration are written before start(), which opens Aide with no speech picked, so every row
 * sets out from there. The second test works on names that differ in letter case alone.
 */
#include "Controls.h"
#include "WindowFixture.h"

#include <QDir>
#include <QTest>

// Opening a forum, speech and sub-category by name, as the picker and the recovery of unsaved texts
// do: names match exactly first, then up to letter case; a missing name opens nothing further.
class OpenTextTest : public QObject {
    Q_OBJECT

private slots:
    void opensByName_data();
    void opensByName();
    void exactNameBeforeLetterCase();
};

void OpenTextTest::opensByName_data() {
    QTest::addColumn<QString>("forum");
    QTest::addColumn<QString>("speech");
    QTest::addColumn<QString>("subcat");
    // False as soon as one of the names is missing; the two columns after it then tell how far the
    // opening got.
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("shownForum");
    QTest::addColumn<QString>("text");

    QTest::newRow("the open forum") << "Aide"
                                    << "Accueil"
                                    << "" << true << "Aide"
                                    << "Bonjour";
    QTest::newRow("another forum") << "Jeux"
                                   << "Accueil"
                                   << "" << true << "Jeux"
                                   << "Salut";
    // Regles has a text of its own, "Jouez", and a first sub-category, "Bref"; naming Long must
    // show neither of them.
    QTest::newRow("a sub-category") << "Jeux"
                                    << "Regles"
                                    << "Long" << true << "Jeux"
                                    << "Detail";
    // No forum is called jeux, so the match up to letter case finds Jeux, and the box shows the
    // stored name, not the typed one.
    QTest::newRow("the names as typed, up to case") << "jeux"
                                                    << "accueil"
                                                    << "" << true << "Jeux"
                                                    << "Salut";
    // Nothing moves: the forum opened at the start stays and the editor remains empty.
    QTest::newRow("no such forum") << "Cuisine"
                                   << "Accueil"
                                   << "" << false << "Aide"
                                   << "";
    // The forum is found and switched to before the speech is missed, so Jeux stays open although
    // the result is false.
    QTest::newRow("no such speech") << "Jeux"
                                    << "Absent"
                                    << "" << false << "Jeux"
                                    << "";
    // The speech is open, its first sub-category shown.
    QTest::newRow("no such sub-category") << "Jeux"
                                          << "Regles"
                                          << "Moyen" << false << "Jeux"
                                          << "Bref";
}

void OpenTextTest::opensByName() {
    QFETCH(QString, forum);
    QFETCH(QString, speech);
    QFETCH(QString, subcat);
    QFETCH(bool, opened);
    QFETCH(QString, shownForum);
    QFETCH(QString, text);

    WindowFixture f;
    f.writeFile(QStringLiteral("Aide/Accueil.txt"), "Bonjour");
    f.writeFile(QStringLiteral("Jeux/Regles.txt"), "Jouez");
    f.writeFile(QStringLiteral("Jeux/Regles.Court"), "Bref");
    f.writeFile(QStringLiteral("Jeux/Regles.Long"), "Detail");
    f.writeFile(QStringLiteral("Jeux/Accueil.txt"), "Salut");
    f.writeConfig({QStringLiteral("Langue=Aide")});
    QVERIFY(f.start());

    QCOMPARE(f.form().openText(forum, speech, subcat), opened);
    QCOMPARE(f.form().session().forum(), shownForum);
    QCOMPARE(forumBox(f.form())->currentText(), shownForum);
    QCOMPARE(f.editorText(), text);
    // A missing name is told by the return value; no unplanned dialog may come up with it.
    QVERIFY(f.dialogs.unexpected.isEmpty());
}

void OpenTextTest::exactNameBeforeLetterCase() {
    WindowFixture f;
    f.writeFile(QStringLiteral("Aide/Accueil.txt"), "Upper");
    f.writeFile(QStringLiteral("aide/Accueil.txt"), "lower");
    // Where letter case is folded, both files land in one folder and the count is 1, which leaves
    // no two names to tell apart.
    if (QDir(f.root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() != 2)
        QSKIP("this file system folds letter case");
    f.writeFile(QStringLiteral("aide/accueil.txt"), "both lower");
    f.writeConfig({QStringLiteral("Langue=Aide")});
    QVERIFY(f.start());

    QVERIFY(f.form().openText(QStringLiteral("aide"), QStringLiteral("accueil"), QString()));
    QCOMPARE(f.form().session().forum(), QStringLiteral("aide"));
    QCOMPARE(f.editorText(), QStringLiteral("both lower"));
    // The forum aide is already open with accueil shown; a match up to letter case that came first
    // could stay on it and leave "both lower".
    QVERIFY(f.form().openText(QStringLiteral("aide"), QStringLiteral("Accueil"), QString()));
    QCOMPARE(f.editorText(), QStringLiteral("lower"));
    QVERIFY(f.form().openText(QStringLiteral("Aide"), QStringLiteral("Accueil"), QString()));
    QCOMPARE(f.form().session().forum(), QStringLiteral("Aide"));
    QCOMPARE(f.editorText(), QStringLiteral("Upper"));
}

// QTEST_MAIN creates the QApplication that the window's widgets need before any test runs.
QTEST_MAIN(OpenTextTest)
#include "OpenTextTest.moc"
