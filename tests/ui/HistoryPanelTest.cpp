/*
 * Follows a text through saving, the history panel, a restore and an undo, using key presses and
 * clicks as a user would. Moving the selection between Accueil and Regles is what saves, and a
 * save that changes the text puts the wording it replaced into the history. The helpers find the
 * panel and its parts by object name, so those names must stay as they are in the window.
 */
#include "Controls.h"
#include "WindowFixture.h"

#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

// The history of the open text in the window: versions listed newest first, the differences shown, a
// restore that Ctrl+Z undoes.
class HistoryPanelTest : public QObject {
    Q_OBJECT

private slots:
    void restoreIsAnEditThatControlZUndoes();
    void aTextWithoutHistorySaysSo();

private:
    // Regles is written with CRLF line ends, so the tests can see that they survive a save while
    // the editor itself works with plain line feeds.
    static void start(WindowFixture& f) {
        f.writeFile(QStringLiteral("Aide/Accueil.txt"), "Accueil");
        f.writeFile(QStringLiteral("Aide/Regles.txt"), "Soyez courtois\r\nMerci");
        f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
        QVERIFY(f.start(true));
    }
    static QDialog* panel(WindowFixture& f) {
        return f.form().findChild<QDialog*>(QStringLiteral("HistoryPanel"));
    }
    // Looks inside the panel without checking that there is one, so the history must have been
    // opened first.
    template <typename T> static T* part(WindowFixture& f, const char* name) {
        return panel(f)->findChild<T*>(QLatin1String(name));
    }
    // Types at the end of the text with real key events, so the change goes through the editor as
    // a user's would.
    static void type(WindowFixture& f, const QString& text) {
        QPlainTextEdit* e = editor(f.form());
        e->moveCursor(QTextCursor::End);
        QTest::keyClicks(e, text);
    }
    static void openHistory(WindowFixture& f) {
        QTest::keyClick(editor(f.form()), Qt::Key_H, Qt::ControlModifier);
    }
};

void HistoryPanelTest::restoreIsAnEditThatControlZUndoes() {
    WindowFixture f;
    start(f);
    // Three saves of Regles, each a selection change.
    for (const QString& more : {QStringLiteral(" 1"), QStringLiteral(" 2"), QStringLiteral(" 3")}) {
        // One round opens Regles, adds to it and leaves it, which saves. The last line goes from
        // "Merci" to "Merci 1", "Merci 1 2" and "Merci 1 2 3".
        f.clickCanned(QStringLiteral("Regles"));
        type(f, more);
        f.clickCanned(QStringLiteral("Accueil"));
    }
    QCOMPARE(f.readFile(QStringLiteral("Aide/Regles.txt")), QByteArray("Soyez courtois\r\nMerci 1 2 3"));
    f.clickCanned(QStringLiteral("Regles"));
    openHistory(f);
    QVERIFY(panel(f) && panel(f)->isVisible());
    auto* list = part<QListWidget>(f, "HistoryVersions");
    // The three wordings that were replaced: "Merci 1 2" in row 0, "Merci 1" in row 1 and "Merci"
    // in row 2. The current text is not among them.
    QCOMPARE(list->count(), 3);
    // The oldest version, the file as it first was: its "Merci" comes back, the current line goes.
    list->setCurrentRow(2);
    // A minus marks a line of the current text that the restore would remove, a plus one that it
    // would bring back.
    QCOMPARE(part<QTextEdit>(f, "HistoryDiff")->toPlainText().trimmed(),
             QStringLiteral("Soyez courtois\n- Merci 1 2 3\n+ Merci"));
    QTest::mouseClick(part<QPushButton>(f, "HistoryRestore"), Qt::LeftButton);
    QCOMPARE(f.editorText(), QStringLiteral("Soyez courtois\nMerci"));
    QVERIFY(!panel(f)->isVisible());
    // One undo takes back the whole restore, so the replacement must be a single step in the
    // editor's own undo history.
    QTest::keyClick(editor(f.form()), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.editorText(), QStringLiteral("Soyez courtois\nMerci 1 2 3"));
    // Restored again and saved: the file holds the old wording and the history the one it replaced.
    openHistory(f);
    // The list pointer from the first opening is used again: the restore hid the panel and did not
    // destroy it.
    list->setCurrentRow(2);
    QTest::mouseClick(part<QPushButton>(f, "HistoryRestore"), Qt::LeftButton);
    f.clickCanned(QStringLiteral("Accueil"));
    QCOMPARE(f.readFile(QStringLiteral("Aide/Regles.txt")), QByteArray("Soyez courtois\r\nMerci"));
    f.clickCanned(QStringLiteral("Regles"));
    openHistory(f);
    // The save after the restore added "Merci 1 2 3" as the newest version, in row 0, so restoring
    // loses nothing.
    QCOMPARE(list->count(), 4);
    list->setCurrentRow(0);
    QVERIFY(part<QTextEdit>(f, "HistoryDiff")->toPlainText().contains(QStringLiteral("+ Merci 1 2 3")));
}

void HistoryPanelTest::aTextWithoutHistorySaysSo() {
    WindowFixture f;
    start(f);
    // Accueil has never been changed in this fixture, so it has no earlier version to list.
    f.clickCanned(QStringLiteral("Accueil"));
    // The list's menu carries the history too.
    auto* menu = f.form().findChild<QMenu*>(QStringLiteral("PopupMenu2"));
    auto* item = menu->findChild<QAction*>(QStringLiteral("HistoriqueCanned1"));
    QVERIFY(item);
    item->trigger();
    QVERIFY(panel(f)->isVisible());
    QCOMPARE(part<QListWidget>(f, "HistoryVersions")->count(), 0);
    // With no version to choose there is nothing to restore, so the button is disabled and the
    // label gives the reason.
    QVERIFY(!part<QPushButton>(f, "HistoryRestore")->isEnabled());
    QVERIFY(panel(f)->findChild<QLabel*>()->text().contains(
        WindowFixture::text(QStringLiteral("HistoriqueVide"))));
}

QTEST_MAIN(HistoryPanelTest)
#include "HistoryPanelTest.moc"
