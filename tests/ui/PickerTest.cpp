#include "picker/BackgroundIndex.h"
#include "ui/PickerWindow.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "Platform.h"

// The picker on its own, over a small store: the keyboard chooses, copies, opens and closes.
class PickerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typeDownEnterCopiesTheChosenTextAndHides();
    void escapeHidesAndCopiesNothing();
    void ctrlEnterAsksToOpenTheChosenText();
    void tabStepsARowThroughItsSpeechsVariants();
    void fieldsAreAskedInAFormThenFilled();
    void textThatCannotBeReadIsSaidAndThePickerStays();
    void theListFollowsTheIndex();
    void markupInANameShowsAsItsCharacters();

private:
    void writeText(const QString& relative, const QByteArray& bytes);
    void openPicker();
    QLineEdit* search() const { return picker->findChild<QLineEdit*>(QStringLiteral("PickerSearch")); }
    QListWidget* results() const { return picker->findChild<QListWidget*>(QStringLiteral("PickerResults")); }
    QString status() const { return picker->findChild<QLabel*>(QStringLiteral("PickerStatus"))->text(); }

    // Members are destroyed in reverse order, so the picker goes before its index and the index
    // before its folder. Keep this order; cleanup follows it too.
    std::unique_ptr<QTemporaryDir> dir;
    QString root;
    std::unique_ptr<picker::BackgroundIndex> index;
    std::unique_ptr<PickerWindow> picker;
};

// Creates the forum's folder when needed and replaces a file that already exists. The file is
// closed on return, so an index refresh right after the call reads the full bytes.
void PickerTest::writeText(const QString& relative, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(root + relative).path());
    QFile f(root + relative);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void PickerTest::init() {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    dir = std::make_unique<QTemporaryDir>();
    root = dir->path() + QStringLiteral("/Canneds/");
    writeText(QStringLiteral("Aide/Règles.txt"), "Pas de pub.\r\nMerci.");
    writeText(QStringLiteral("Aide/Règles.court"), "Lisez les r\xe8gles.\r\nMerci !"); // Windows-1252
    writeText(QStringLiteral("Jeux/Règlement.txt"), "Tournoi le samedi.");
    index = std::make_unique<picker::BackgroundIndex>();
    picker = std::make_unique<PickerWindow>(*index, [](settings::TextKey key) {
        // The sentence of a file that cannot be read keeps the places of its path and reason.
        const QString places =
            key == settings::TextKey::CannotOpenFile ? QStringLiteral(" %1 %2") : QString();
        return QStringLiteral("en:") + settings::catalogueKey(key) + places;
    });
    picker->setCurrentForum(QStringLiteral("Aide"));
}

void PickerTest::cleanup() {
    picker.reset();
    index.reset();
    dir.reset();
}

// The picker is shown while the index is still being built, so each test using this also covers a
// list that fills after the window appears. The spy comes before start so that the signal is not
// missed.
void PickerTest::openPicker() {
    QSignalSpy built(index.get(), &picker::BackgroundIndex::updated);
    index->start(root);
    picker->popUp();
    QVERIFY(picker->isVisible());
    QVERIFY(built.wait(5000));
    QVERIFY(QTest::qWaitForWindowActive(picker.get()));
    // The tests send keys straight to the search box, which works without focus. This check is
    // what shows that a user's typing would land there.
    QCOMPARE(QApplication::focusWidget(), search());
}

void PickerTest::typeDownEnterCopiesTheChosenTextAndHides() {
    openPicker();
    QSignalSpy copied(picker.get(), &PickerWindow::copied);
    QTest::keyClicks(search(), QStringLiteral("REGLES"));
    // Règles through its sub-category (the window shows no other text of it); Règlement does not hold
    // "regles", but "reglem" is one letter away: it comes after, as a typo.
    QCOMPARE(results()->count(), 2);
    QCOMPARE(results()->item(0)->text(), QStringLiteral("Règles \u203A court"));
    QCOMPARE(results()->item(1)->text(), QStringLiteral("Règlement"));
    QCOMPARE(results()->currentRow(), 0);
    QTest::keyClick(search(), Qt::Key_Return);

    // As "Copier" copies: the decoded text, line breaks as "\n".
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Lisez les règles.\nMerci !"));
    QVERIFY(!picker->isVisible());
    QCOMPARE(copied.count(), 1);
    QCOMPARE(copied.at(0).at(0).toString(), QStringLiteral("Règles \u203A court"));
    QCOMPARE(copied.at(0).at(1).value<qsizetype>(), qsizetype(25));

    // Shown again: the last query is selected, so typing replaces it; Up stops at the first row.
    picker->popUp();
    QCOMPARE(search()->selectedText(), QStringLiteral("REGLES"));
    QTest::keyClicks(search(), QStringLiteral("samedi"));
    QCOMPARE(search()->text(), QStringLiteral("samedi"));
    QCOMPARE(results()->count(), 1);
    QTest::keyClick(search(), Qt::Key_Up);
    QTest::keyClick(search(), Qt::Key_Enter);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Tournoi le samedi."));
}

void PickerTest::escapeHidesAndCopiesNothing() {
    openPicker();
    QSignalSpy copied(picker.get(), &PickerWindow::copied);
    QSignalSpy open(picker.get(), &PickerWindow::openRequested);
    QTest::keyClicks(search(), QStringLiteral("regles"));
    QTest::keyClick(search(), Qt::Key_Escape);
    QVERIFY(!picker->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    // Neither signal may be sent: the sum is zero only if both counts are.
    QCOMPARE(copied.count() + open.count(), 0);

    // Enter with no result does nothing either.
    picker->popUp();
    QTest::keyClicks(search(), QStringLiteral("zzz"));
    QCOMPARE(results()->count(), 0);
    QCOMPARE(status(), QStringLiteral("en:AucunTexte"));
    QTest::keyClick(search(), Qt::Key_Return);
    // With nothing to copy the picker stays open, so the user can correct the query.
    QVERIFY(picker->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

// The picker only asks: it sends openRequested with the result and hides, and leaves the opening
// to whoever listens. The clipboard is not touched.
void PickerTest::ctrlEnterAsksToOpenTheChosenText() {
    openPicker();
    QSignalSpy open(picker.get(), &PickerWindow::openRequested);
    QTest::keyClicks(search(), QStringLiteral("reglement"));
    QTest::keyClick(search(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!picker->isVisible());
    QCOMPARE(open.count(), 1);
    const auto result = open.at(0).at(0).value<picker::Result>();
    QCOMPARE(result.forum, QStringLiteral("Jeux"));
    QCOMPARE(result.speech, QStringLiteral("Règlement"));
    // A null sub-category means the speech's main text.
    QVERIFY(result.subcat.isNull());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void PickerTest::tabStepsARowThroughItsSpeechsVariants() {
    writeText(QStringLiteral("Aide/Règles.long"), "Version longue.");
    openPicker();
    const auto rowTexts = [this] {
        QStringList texts;
        for (int i = 0; i < results()->count(); ++i)
            texts.append(results()->item(i)->text());
        return texts;
    };
    const QString court = QStringLiteral("Règles \u203A court");
    const QString longer = QStringLiteral("Règles \u203A long");

    // A text without sub-categories has nothing to step through; the keys stay in the search line.
    QTest::keyClicks(search(), QStringLiteral("reglement"));
    QCOMPARE(rowTexts(), QStringList{QStringLiteral("Règlement")});
    QTest::keyClick(search(), Qt::Key_Tab);
    QCOMPARE(rowTexts(), QStringList{QStringLiteral("Règlement")});
    QCOMPARE(QApplication::focusWidget(), search());

    // Only "court" is found; Tab shows the other variant in its place, and round again.
    search()->clear();
    QTest::keyClicks(search(), QStringLiteral("court"));
    QCOMPARE(rowTexts(), QStringList{court});
    QTest::keyClick(search(), Qt::Key_Tab);
    QCOMPARE(rowTexts(), QStringList{longer});
    QTest::keyClick(search(), Qt::Key_Tab);
    QCOMPARE(rowTexts(), QStringList{court});
    QTest::keyClick(search(), Qt::Key_Backtab);
    QCOMPARE(rowTexts(), QStringList{longer});
    QCOMPARE(QApplication::focusWidget(), search());
    QTest::keyClick(search(), Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Version longue."));

    // Both listed: they trade places, and the choice stays on the first row.
    picker->popUp();
    QTest::keyClicks(search(), QStringLiteral("regles"));
    const QString typo = QStringLiteral("Règlement");
    QCOMPARE(rowTexts(), (QStringList{court, longer, typo}));
    QTest::keyClick(search(), Qt::Key_Tab);
    QCOMPARE(rowTexts(), (QStringList{longer, court, typo}));
    QCOMPARE(results()->currentRow(), 0);
}

void PickerTest::fieldsAreAskedInAFormThenFilled() {
    writeText(QStringLiteral("Aide/Salut.txt"),
              "Bonjour {{pseudo|toi}} ! {{cursor}}\u2014 {{signature}} ({{forum}})");
    writeText(QStringLiteral("Aide/.parlokeeper"), "Field.signature=Marc\n"); // the forum's own value
    openPicker();
    auto* form = picker->findChild<QWidget*>(QStringLiteral("PickerFields"));
    QVERIFY(form && !form->isVisible());
    QTest::keyClicks(search(), QStringLiteral("salut"));
    QTest::keyClick(search(), Qt::Key_Return);

    // Only the field with no known value is asked for, prefilled with its default and selected.
    QVERIFY(picker->isVisible());
    QVERIFY(form->isVisible());
    QVERIFY(!results()->isVisible());
    const auto lines = form->findChildren<QLineEdit*>();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]->objectName(), QStringLiteral("PickerField_pseudo"));
    QCOMPARE(lines[0]->text(), QStringLiteral("toi"));
    QCOMPARE(QApplication::focusWidget(), lines[0]);
    QTest::keyClicks(lines[0], QStringLiteral("Lea"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QTest::keyClick(lines[0], Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Bonjour Lea ! \u2014 Marc (Aide)"));
    QCOMPARE(picker->caretBack(), qsizetype(13));
    QVERIFY(!picker->isVisible());

    // The next time the value last given comes first; Escape goes back to the list and copies nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    picker->popUp();
    QVERIFY(QTest::qWaitForWindowActive(picker.get()));
    QVERIFY(!form->isVisible());
    QTest::keyClick(search(), Qt::Key_Return);
    const auto again = form->findChildren<QLineEdit*>();
    QCOMPARE(again.size(), 1);
    QCOMPARE(again[0]->text(), QStringLiteral("Lea"));
    QTest::keyClick(again[0], Qt::Key_Escape);
    QVERIFY(picker->isVisible());
    QVERIFY(!form->isVisible());
    QCOMPARE(picker->focusWidget(), search()); // the keys go to the search line again
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

// The file is removed after the query has listed it, so the result is still there to choose but
// its text can no longer be read. The picker must then stay open, name the file in its status line
// and leave the clipboard alone.
void PickerTest::textThatCannotBeReadIsSaidAndThePickerStays() {
    openPicker();
    QTest::keyClicks(search(), QStringLiteral("reglement"));
    QVERIFY(QFile::remove(root + QStringLiteral("Jeux/Règlement.txt")));
    QTest::keyClick(search(), Qt::Key_Return);
    QVERIFY(picker->isVisible());
    QVERIFY2(status().contains(QStringLiteral("Règlement.txt")), qPrintable(status()));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void PickerTest::theListFollowsTheIndex() {
    picker->popUp();
    // Before the store is read, the picker says so instead of showing an empty list as an answer.
    QCOMPARE(status(), QStringLiteral("en:LectureTextes"));
    QSignalSpy built(index.get(), &picker::BackgroundIndex::updated);
    index->start(root);
    QVERIFY(built.wait(5000));
    // Only the text of Règlement.txt, "Tournoi le samedi.", matches at this point.
    QTest::keyClicks(search(), QStringLiteral("tournoi"));
    QCOMPARE(results()->count(), 1);
    writeText(QStringLiteral("Aide/Tournoi.txt"), "Inscriptions.");
    // The count is checked straight after this call, with no wait, so a forum's refresh must have
    // reached the list by the time the call returns.
    index->forumChanged(QStringLiteral("Aide"));
    QCOMPARE(results()->count(), 2);
    QCOMPARE(results()->item(0)->text(), QStringLiteral("Tournoi")); // a name match ranks above text

    // A refresh keeps the chosen text chosen; typing more starts again from the best result.
    QTest::keyClick(search(), Qt::Key_Down);
    QCOMPARE(results()->currentItem()->text(), QStringLiteral("Règlement"));
    // This row also matches by name and ranks above Règlement, so the chosen text moves down a
    // row. Keeping the row number instead of the text would leave another text chosen.
    writeText(QStringLiteral("Aide/Tournoi2.txt"), "Tournoi du dimanche.");
    index->forumChanged(QStringLiteral("Aide"));
    QCOMPARE(results()->count(), 3);
    QCOMPARE(results()->currentItem()->text(), QStringLiteral("Règlement"));
    // The words are added to the query, giving "tournoi dimanche". Tournoi2 has the first in its
    // name and both in its text, so it comes first and the earlier choice is dropped.
    QTest::keyClicks(search(), QStringLiteral(" dimanche"));
    QCOMPARE(results()->currentRow(), 0);
    QCOMPARE(results()->currentItem()->text(), QStringLiteral("Tournoi2"));
}

namespace {

// The characters Qt draws for a text that it shows as rich text whenever the text looks like markup, as
// it does for tooltips and for labels left to guess.
QString drawnCharacters(const QString& text, Qt::TextFormat format = Qt::AutoText) {
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

} // namespace

void PickerTest::markupInANameShowsAsItsCharacters() {
    if (testplatform::windows)
        QSKIP("Windows file names cannot hold \"<\" or \">\"");
    // A name that a synced store can bring: drawn as markup it would be a picture.
    writeText(QStringLiteral("Aide/<img src=x>.txt"), "Salut");
    openPicker();
    QTest::keyClicks(search(), QStringLiteral("img"));
    QCOMPARE(results()->count(), 1);
    QCOMPARE(drawnCharacters(results()->item(0)->toolTip()), QStringLiteral("Aide \u203A <img src=x>"));

    // The status line names the text that cannot be read, as it is written.
    QVERIFY(QFile::remove(root + QStringLiteral("Aide/<img src=x>.txt")));
    QTest::keyClick(search(), Qt::Key_Return);
    const auto* line = picker->findChild<QLabel*>(QStringLiteral("PickerStatus"));
    QVERIFY2(drawnCharacters(line->text(), line->textFormat()).contains(QStringLiteral("<img src=x>.txt")),
             qPrintable(line->text()));
}

QTEST_MAIN(PickerTest)
#include "PickerTest.moc"
