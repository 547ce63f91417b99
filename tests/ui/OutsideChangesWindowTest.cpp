/*
 * Changes the store behind a running window and checks that its lists, editor and notice follow.
 * Each test keeps one order: start the window on a filled store, shorten the watcher's settle
 * interval, bring the window into a known state, then change the disk. What must appear is polled
 * for with a timeout; where nothing more may happen, a fixed wait comes before the checks. Tests
 * that need a shell are skipped on Windows, while the others write through the fixture.
 */
#include "Controls.h"
#include "OpenWindow.h"
#include "Platform.h"
#include "store/StoreWatcher.h"
#include "ui/Notice.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>

// Other programs writing in the store while the window shows it: a shell or QFile changes the files,
// the window's own watcher reports it, and the lists, the editor and the notice follow.
class OutsideChangesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void listsFollowTheDiskKeepingSelectionSearchAndScroll();
    void subcatBoxFollowsTheDisk();
    void uneditedTextIsReloadedInPlace();
    void ownSavesAreNotOutsideChanges();
    void editedTextKeepsTheOtherVersionApart();
    void uneditedGoneTextStaysGone_data();
    void uneditedGoneTextStaysGone();
    void editsOfAGoneTextAreKept_data();
    void editsOfAGoneTextAreKept();
};

namespace {

// Handed to the window's watcher by watchQuickly and also the base of the wait in settle(), so the
// two change together.
constexpr int settleMs = 50;
constexpr int reportMs = 5000; // the longest a report may take here; the window needs far less

// The notice text expected for a catalogue key, such as "fr:TexteDisparu". Where a message names
// something, the tests append it after a blank, as in "fr:TexteFerme Accueil".
QString fr(const char* key) {
    return QStringLiteral("fr:") + QLatin1String(key);
}

// Runs a shell command in the store root, as another program would change the store.
void outside(const WindowFixture& w, const QString& command) {
    // The command runs in the store root, so its paths are relative, like "Aide/Accueil.txt". Both
    // checks end only this helper when they fail: the test is marked as failed, but its caller
    // goes on to the next line.
    QProcess sh;
    sh.setWorkingDirectory(w.root());
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    QVERIFY(sh.waitForFinished(10000));
    // Steps joined by && stop at the first that fails, and its error output becomes the failure
    // message.
    QVERIFY2(sh.exitCode() == 0, sh.readAllStandardError().constData());
}

// Lets every report that is coming arrive.
void settle() {
    // With an interval of 50 ms this waits 700 ms. There is nothing to poll for when the point is
    // that no further change comes.
    QTest::qWait(8 * settleMs + 300);
}

// Has to run before the disk is changed, or the report would come at the watcher's usual pace.
void watchQuickly(MainWindow& form) {
    form.storeWatcher().setSettleInterval(settleMs);
}

QStringList boxItems(QComboBox* box) {
    QStringList items;
    for (int k = 0; k < box->count(); ++k)
        items << box->itemText(k);
    return items;
}

} // namespace

// One command adds a speech, deletes another, makes a forum and leaves two dot-named entries. The
// new names must show, the dot-named ones must not, and what the user had selected, typed and
// scrolled to must stay.
void OutsideChangesWindowTest::listsFollowTheDiskKeepingSelectionSearchAndScroll() {
    if (testplatform::windows)
        QSKIP(testplatform::noShell);
    QMap<QString, QString> speeches;
    for (int k = 0; k < 80; ++k)
        speeches.insert(QStringLiteral("Texte %1").arg(k, 2, 10, QLatin1Char('0')), QStringLiteral("t"));
    OpenWindow w(speeches);
    w.form().show();
    // The window is really shown here, since the scroll bar needs a laid-out list before its range
    // means anything.
    QVERIFY(QTest::qWaitForWindowExposed(&w.form()));
    watchQuickly(w.form());
    auto* list = speechList(w.form());
    auto* search = searchBox(w.form());
    search->setText(QStringLiteral("te 5"));
    // "Texte 50" is the first name that contains "te 5", so typing the search selects it and opens
    // its text.
    QCOMPARE(list->item(list->itemIndex()), QStringLiteral("Texte 50"));
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    const int scroll = list->verticalScrollBar()->value();
    // At 0 the later comparison would also pass for a list that had jumped back to its top.
    QVERIFY(scroll > 0);

    outside(w,
            QStringLiteral("printf new > 'Aide/Ajout.txt' && rm 'Aide/Texte 03.txt' && mkdir Jeux .stfolder"
                           " && printf x > 'Aide/.syncthing.Texte 01.txt.tmp'"));
    QTRY_VERIFY_WITH_TIMEOUT(list->items().contains(QStringLiteral("Ajout")), reportMs);
    // Waited for apart from the speech list, so the test does not depend on both changes arriving
    // in one report.
    QTRY_VERIFY_WITH_TIMEOUT(boxItems(forumBox(w.form())).contains(QStringLiteral("Jeux")), reportMs);
    QVERIFY(!list->items().contains(QStringLiteral("Texte 03")));
    // 80 names, plus Ajout, minus Texte 03. One more would mean that the dot-named temporary file
    // was taken for a speech.
    QCOMPARE(list->count(), 80);
    QCOMPARE(list->item(list->itemIndex()), QStringLiteral("Texte 50"));
    QCOMPARE(editor(w.form())->toPlainText(), QStringLiteral("t"));
    QCOMPARE(search->text(), QStringLiteral("te 5"));
    QCOMPARE(list->verticalScrollBar()->value(), scroll);
    // The exact list also shows that .stfolder is not offered as a forum.
    QCOMPARE(boxItems(forumBox(w.form())), (QStringList{"Aide", "Jeux"}));
    QCOMPARE(forumBox(w.form())->currentText(), QStringLiteral("Aide"));
    QVERIFY(w.dialogs.messages.isEmpty());
}

// A sub-category added to the open speech joins the box without changing which one is shown. The
// files are written by the fixture, so this test needs no shell.
void OutsideChangesWindowTest::subcatBoxFollowsTheDisk() {
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("a")}});
    w.writeFile(QStringLiteral("Aide/Accueil.Accueil"), "first");
    watchQuickly(w.form());
    // The click comes after Accueil.Accueil is written, so the box starts with that one entry and
    // the editor shows "first" rather than the speech's own "a".
    w.clickCanned(QStringLiteral("Accueil"));
    auto* subcats = subcatBox(w.form());
    QCOMPARE(boxItems(subcats), QStringList{"Accueil"});

    w.writeFile(QStringLiteral("Aide/Accueil.Variante"), "second");
    QTRY_COMPARE_WITH_TIMEOUT(boxItems(subcats).size(), 2, reportMs);
    QVERIFY(boxItems(subcats).contains(QStringLiteral("Variante")));
    QCOMPARE(subcats->currentText(), QStringLiteral("Accueil"));
    QCOMPARE(editor(w.form())->toPlainText(), QStringLiteral("first"));
}

// An unedited text that changes on disk is replaced in the editor, while caret and scroll position
// stay as far as the new text allows.
void OutsideChangesWindowTest::uneditedTextIsReloadedInPlace() {
    if (testplatform::windows)
        QSKIP(testplatform::noShell);
    QString text;
    // Each line ends in a newline, so the closing EOF of the here-document below stands on a line
    // of its own and cat writes exactly this text.
    for (int k = 0; k < 200; ++k)
        text += QStringLiteral("line %1\n").arg(k);
    OpenWindow w({{QStringLiteral("Accueil"), text}});
    w.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form()));
    watchQuickly(w.form());
    w.clickCanned(QStringLiteral("Accueil"));
    QTextCursor caret = editor(w.form())->textCursor();
    // The text has 1690 characters (70 + 720 + 900 for numbers of one, two and three digits), so
    // 1000 lies well inside it.
    caret.setPosition(1000);
    editor(w.form())->setTextCursor(caret);
    // Set after the caret, because placing the caret can scroll the editor by itself.
    editor(w.form())->verticalScrollBar()->setValue(60);

    // Another program rewrites the file in place, in two steps: the window reads it once it is whole.
    outside(w, QStringLiteral(
                   "printf 'CHANGED ' > Aide/Accueil.txt && sleep 0.1 && cat >> Aide/Accueil.txt <<'EOF'\n") +
                   text + QStringLiteral("EOF"));
    // The half-written file holds only "CHANGED ", which does not satisfy this condition, so the
    // wait ends on the whole text.
    QTRY_VERIFY_WITH_TIMEOUT(editor(w.form())->toPlainText().startsWith(QStringLiteral("CHANGED line 0")),
                             reportMs);
    QCOMPARE(editor(w.form())->toPlainText(), QStringLiteral("CHANGED ") + text);
    // The position is a plain character count, not shifted by the 8 characters put in front. Had
    // the half-written file been loaded first, the caret would have been pulled back to its end,
    // at 8.
    QCOMPARE(editor(w.form())->textCursor().position(), 1000);
    QCOMPARE(editor(w.form())->verticalScrollBar()->value(), 60);
    QVERIFY(notice(w.form())->isVisible());
    QCOMPARE(notice(w.form())->text(), fr("TexteRecharge"));

    // Shorter now than where the caret was: it goes to the end.
    notice(w.form())->hide();
    outside(w, QStringLiteral("printf short > Aide/Accueil.txt"));
    QTRY_COMPARE_WITH_TIMEOUT(editor(w.form())->toPlainText(), QStringLiteral("short"), reportMs);
    // 1000 is past the end of "short", so the caret stops at its length, 5.
    QCOMPARE(editor(w.form())->textCursor().position(), 5);
    QVERIFY(w.dialogs.messages.isEmpty());
}

// The window's own writes reach the disk that its watcher looks at. Saving by leaving a speech,
// saving by clicking the open one and adding a speech must not come back as changes made
// elsewhere.
void OutsideChangesWindowTest::ownSavesAreNotOutsideChanges() {
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("a")},
                  {QStringLiteral("Bienvenue"), QStringLiteral("b")}});
    watchQuickly(w.form());
    w.clickCanned(QStringLiteral("Accueil"));
    w.setEditorText(QStringLiteral("edited here"));
    w.clickCanned(QStringLiteral("Bienvenue")); // saves Accueil
    w.setEditorText(QStringLiteral("b edited"));
    w.clickCanned(QStringLiteral("Bienvenue")); // saves Bienvenue, the open file, and reads it back
    // The answer is set up before the action runs, because the action asks for the title while it
    // is triggered.
    w.dialogs.answerTitle(QStringLiteral("Nouveau"));
    addSpeechAction(w.form())->trigger();
    // A false report would come late, after the saves, so it is given time before the notice is
    // read.
    settle();
    // The only notice is the window's own "saved": no outside change was seen.
    QVERIFY2(notice(w.form())->text().isEmpty() ||
                 notice(w.form())->text().startsWith(QStringLiteral("fr:EnregistreFait ")),
             qPrintable(notice(w.form())->text()));
    QCOMPARE(w.readSpeech(QStringLiteral("Accueil")), QStringLiteral("edited here"));
    QCOMPARE(w.readSpeech(QStringLiteral("Bienvenue")), QStringLiteral("b edited"));
    // Exactly three files: a save mistaken for another program's would leave an extra version
    // beside them.
    QCOMPARE(w.forumFiles(QStringLiteral("Aide")),
             (QStringList{"Accueil.txt", "Bienvenue.txt", "Nouveau.txt"}));
    QCOMPARE(speechList(w.form())->items(), (QStringList{"Accueil", "Bienvenue", "Nouveau"}));
}

void OutsideChangesWindowTest::editedTextKeepsTheOtherVersionApart() {
    // The catalogue's own version name.
    WindowFixture w;
    // The catalogue is changed before start(), hence the bare fixture. The fixture's own
    // NomVersion has no places for %1 and %2, so the version's file name could not be recognised
    // by the speech it belongs to.
    QByteArray catalogue = w.readFile(QStringLiteral("langues.ini"));
    catalogue.replace("NomVersion=fr:NomVersion", "NomVersion=%1 (autre %2)");
    w.writeFile(QStringLiteral("langues.ini"), catalogue);
    w.makeForum(QStringLiteral("Aide"));
    w.writeFile(QStringLiteral("Aide/Accueil.txt"), "caf\xc3\xa9");
    w.writeFile(QStringLiteral("Aide/Bienvenue.txt"), "b");
    w.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=Français")});
    QVERIFY(w.start());
    watchQuickly(w.form());
    w.clickCanned(QStringLiteral("Accueil"));
    // The edit must be there before the disk changes; an unedited text would simply be reloaded.
    w.setEditorText(QStringLiteral("mine"));

    // The other program writes Windows-1252: its bytes are kept as they are.
    const QByteArray theirs = "th\xe9irs\r\nsecond line";
    w.writeFile(QStringLiteral("Aide/Accueil.txt"), theirs);
    // At this point the window only warns; the editor keeps "mine" until the next save point.
    QTRY_COMPARE_WITH_TIMEOUT(notice(w.form())->text(), fr("TexteChangeAilleurs"), reportMs);
    QCOMPARE(w.editorText(), QStringLiteral("mine"));

    // Leaving the speech is that save point: "mine" goes to Accueil.txt and the other program's
    // bytes get a file of their own, which makes three files.
    w.clickCanned(QStringLiteral("Bienvenue"));
    QCOMPARE(w.readFile(QStringLiteral("Aide/Accueil.txt")), QByteArray("mine"));
    const QStringList files = w.forumFiles(QStringLiteral("Aide"));
    QCOMPARE(files.size(), 3);
    // What replaces %2 is left open, so the file is found by the part before it. value(0) gives an
    // empty string if there is none, and the next check then fails with the list of files.
    const QString version = files.filter(QStringLiteral("Accueil (autre ")).value(0);
    QVERIFY2(version.endsWith(QLatin1String(".txt")), qPrintable(files.join(QLatin1Char(','))));
    QCOMPARE(w.readFile(QStringLiteral("Aide/") + version), theirs);
    const QString name = version.chopped(4);
    // The save of "mine" happened in the same click, yet the message about the kept version is the
    // one that must remain.
    QCOMPARE(notice(w.form())->text(), fr("VersionGardee") + QLatin1Char(' ') + name);
    QTRY_VERIFY_WITH_TIMEOUT(speechList(w.form())->items().contains(name), reportMs);
    // The new name is inserted into the list while Bienvenue stays the selected one.
    QCOMPARE(speechList(w.form())->item(speechList(w.form())->itemIndex()), QStringLiteral("Bienvenue"));
    QVERIFY(w.dialogs.messages.isEmpty());
}

void OutsideChangesWindowTest::uneditedGoneTextStaysGone_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("forum");    // the forum box afterwards, empty when none is picked
    QTest::addColumn<QString>("selected"); // the list's selection afterwards
    QTest::addColumn<QString>("text");     // the editor's text afterwards
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("gone"); // files that must stay gone after the window closed
    // With its file gone the text is closed: nothing is selected, the editor is empty, and no
    // neighbour is opened instead.
    QTest::newRow("file deleted") << QStringLiteral("rm Aide/Accueil.txt") << QStringLiteral("Aide")
                                  << QString() << QString() << fr("TexteFerme") + QStringLiteral(" Accueil")
                                  << QStringList{"Aide/Accueil.txt"};
    // The same content under a new name counts as a rename, so the selection moves to Ailleurs and
    // the text stays.
    QTest::newRow("file renamed") << QStringLiteral("mv Aide/Accueil.txt Aide/Ailleurs.txt")
                                  << QStringLiteral("Aide") << QStringLiteral("Ailleurs")
                                  << QStringLiteral("a") << fr("TexteRenomme") + QStringLiteral(" Ailleurs")
                                  << QStringList{"Aide/Accueil.txt"};
    // Only the sub-category goes. The speech remains selected and its other one, "long", takes the
    // place of "court".
    QTest::newRow("sub-category deleted")
        << QStringLiteral("rm Aide/Bienvenue.court") << QStringLiteral("Aide") << QStringLiteral("Bienvenue")
        << QStringLiteral("long") << fr("SousCategorieFermee") + QStringLiteral(" court")
        << QStringList{"Aide/Bienvenue.court"};
    // Jeux still exists but is not opened in its place. The entry in the last column is the folder
    // itself, which must not be made again.
    QTest::newRow("forum deleted") << QStringLiteral("rm -r Aide") << QString() << QString() << QString()
                                   << fr("ForumDisparu") + QStringLiteral(" Aide") << QStringList{"Aide"};
    // The box follows to Entraide with the same speech open; the notice names the speech, not the
    // forum.
    QTest::newRow("forum renamed") << QStringLiteral("mv Aide Entraide") << QStringLiteral("Entraide")
                                   << QStringLiteral("Accueil") << QStringLiteral("a")
                                   << fr("TexteRenomme") + QStringLiteral(" Accueil") << QStringList{"Aide"};
}

// Another program deletes or renames what the window shows, unedited: the window follows, and neither a
// click nor the close brings it back.
void OutsideChangesWindowTest::uneditedGoneTextStaysGone() {
    if (testplatform::windows)
        QSKIP(testplatform::noShell);
    QFETCH(QString, command);
    QFETCH(QString, forum);
    QFETCH(QString, selected);
    QFETCH(QString, text);
    QFETCH(QString, notice);
    QFETCH(QStringList, gone);
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("a")},
                  {QStringLiteral("Bienvenue"), QStringLiteral("b")}});
    w.makeForum(QStringLiteral("Jeux"));
    w.writeFile(QStringLiteral("Aide/Bienvenue.court"), "court");
    w.writeFile(QStringLiteral("Aide/Bienvenue.long"), "long");
    watchQuickly(w.form());
    // The one command that mentions "court" needs Bienvenue open, whose first sub-category is
    // court; the other rows need Accueil.
    w.clickCanned(command.contains(QLatin1String("court")) ? QStringLiteral("Bienvenue")
                                                           : QStringLiteral("Accueil"));

    outside(w, command);
    // The :: is needed because the fetched string named notice hides the function that finds the
    // widget.
    QTRY_COMPARE_WITH_TIMEOUT(::notice(w.form())->text(), notice, reportMs);
    // The notice may come before the last report, so the rest is read only once nothing more is
    // expected.
    settle();
    // An index of -1 means no forum is picked, which the data writes as an empty string.
    QCOMPARE(forumBox(w.form())->currentIndex() >= 0 ? forumBox(w.form())->currentText() : QString(), forum);
    auto* list = speechList(w.form());
    QCOMPARE(list->item(list->itemIndex()), selected);
    QCOMPARE(w.editorText(), text);
    // With no speech selected there is no file to write to, so the editor must not accept typing.
    QCOMPARE(editor(w.form())->isEnabled(), !selected.isEmpty());
    if (forum.isEmpty()) {
        QCOMPARE(list->count(), 0);
        QVERIFY(list->emptyHint().isEmpty());
    }
    // Clicking and closing are both save points, and either could write the old file again. With
    // nothing selected there is no entry to click, and the close alone is tried.
    if (!selected.isEmpty())
        w.clickCanned(selected); // a click saves what is open
    w.form().close();
    for (const QString& file : gone)
        QVERIFY2(!w.exists(file), qPrintable(file));
    QVERIFY(w.dialogs.messages.isEmpty());
}

void OutsideChangesWindowTest::editsOfAGoneTextAreKept_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file"); // where the edits go
    QTest::addColumn<QString>("notice");
    QTest::newRow("file deleted") << QStringLiteral("rm Aide/Accueil.txt")
                                  << QStringLiteral("Aide/Accueil.txt") << fr("TexteDisparu");
    // The edits follow the file to its new name, so the save must not create the old one again.
    QTest::newRow("file renamed") << QStringLiteral("mv Aide/Accueil.txt Aide/Ailleurs.txt")
                                  << QStringLiteral("Aide/Ailleurs.txt")
                                  << fr("TexteRenomme") + QStringLiteral(" Ailleurs");
    // Here the save has to bring back the folder as well as the file.
    QTest::newRow("forum deleted") << QStringLiteral("rm -r Aide") << QStringLiteral("Aide/Accueil.txt")
                                   << fr("TexteDisparu");
}

// Unsaved edits are never lost: a rename takes them along, a delete keeps them and the save point
// writes them back, saying where.
void OutsideChangesWindowTest::editsOfAGoneTextAreKept() {
    if (testplatform::windows)
        QSKIP(testplatform::noShell);
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, notice);
    OpenWindow w({{QStringLiteral("Accueil"), QStringLiteral("a")},
                  {QStringLiteral("Bienvenue"), QStringLiteral("b")}});
    watchQuickly(w.form());
    w.clickCanned(QStringLiteral("Accueil"));
    // Makes the text differ from its file before the file goes; this is what separates these rows
    // from the unedited ones.
    w.setEditorText(QStringLiteral("still here"));

    outside(w, command);
    QTRY_COMPARE_WITH_TIMEOUT(::notice(w.form())->text(), notice, reportMs);
    // The window is never shown in this test, so isVisible() would be false; isVisibleTo asks
    // whether the notice would show along with the window.
    QVERIFY(::notice(w.form())->isVisibleTo(&w.form()));
    settle();
    QCOMPARE(w.editorText(), QStringLiteral("still here"));
    // Even with its folder deleted the forum stays picked, since the unsaved text still belongs to
    // it.
    QCOMPARE(forumBox(w.form())->currentText(), QStringLiteral("Aide"));

    // The signal is emitted directly because a window that is not shown receives no key presses.
    emit control<QShortcut>(w.form(), "SaveShortcut")->activated();
    QCOMPARE(w.readFile(file), QByteArray("still here"));
    // Writing a deleted file again is announced with its path. After a rename the thing to check
    // is that the old path stays empty.
    if (file.endsWith(QLatin1String("Accueil.txt")))
        QCOMPARE(::notice(w.form())->text(), fr("TexteReecrit") + QStringLiteral(" Aide/Accueil.txt"));
    else
        QVERIFY(!w.exists(QStringLiteral("Aide/Accueil.txt")));
    w.form().close();
    // The close is a second save point and must leave the saved edits as they are.
    QCOMPARE(w.readFile(file), QByteArray("still here"));
    QVERIFY(w.dialogs.messages.isEmpty());
}

QTEST_MAIN(OutsideChangesWindowTest)
#include "OutsideChangesWindowTest.moc"
