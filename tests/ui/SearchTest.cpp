#include "Controls.h"
#include "OpenWindow.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The search box under the list: the first match from the top as the user types, previous and next
// without wrap-around, the prompt that one click clears, and Ctrl+A.
class SearchTest : public QObject {
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void jumpSavesTheOpenText();
    void promptIsClearedByOneClick();
    void ctrlASelectsTheBox();
    void noMatchIsMarkedAndKeepsTheSelection();
};

namespace {

// Each speech's text is its name, so the editor shows which one was loaded.
const QMap<QString, QString> speeches{{QStringLiteral("Accueil"), QStringLiteral("Accueil")},
                                      {QStringLiteral("Bienvenue"), QStringLiteral("Bienvenue")},
                                      {QStringLiteral("R\u00e8gles"), QStringLiteral("R\u00e8gles")}};

QString selected(MainWindow& form) {
    const int row = speechList(form)->itemIndex();
    return row < 0 ? QStringLiteral("-") : speechList(form)->item(row);
}

} // namespace

void SearchTest::steps_data() {
    // Steps: "t:x" types x into the box, "n" clicks next, "p" clicks previous, "c" empties the box
    // (as the first step: the box holds "u" and nothing is selected). After each step, the selected
    // entry ("-" for none).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("r") << QStringList{"t:r"} << QStringList{"R\u00e8gles"};
    QTest::newRow("\u00e8 matches itself") << QStringList{"t:\u00e8"} << QStringList{"R\u00e8gles"};
    QTest::newRow("\u00c8 is not folded") << QStringList{"t:\u00c8"} << QStringList{"-"};
    QTest::newRow("e, then next and previous without wrap-around")
        << QStringList{"t:e", "n", "n", "n", "p", "p", "p"}
        << QStringList{"Accueil",   "Bienvenue", "R\u00e8gles", "R\u00e8gles",
                       "Bienvenue", "Accueil",   "Accueil"};
    QTest::newRow("each keystroke searches from the top")
        << QStringList{"t:e", "n", "t:n"} << QStringList{"Accueil", "Bienvenue", "Bienvenue"};
    QTest::newRow("nothing selected: next starts at the top, previous finds nothing")
        << QStringList{"c", "p", "n"} << QStringList{"-", "-", "Accueil"};
    QTest::newRow("emptying the box keeps the selection")
        << QStringList{"t:g", "c"} << QStringList{"R\u00e8gles", "R\u00e8gles"};
    QTest::newRow("no match changes nothing")
        << QStringList{"t:b", "t:z"} << QStringList{"Bienvenue", "Bienvenue"};
}

void SearchTest::steps() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    OpenWindow w(speeches);
    MainWindow& form = w.form();
    // Setting the prompt at start-up searched for it and found nothing.
    QCOMPARE(selected(form), QStringLiteral("-"));
    // The box starts empty, or holding "u" for the steps that begin with "c", without a search.
    searchBox(form)->blockSignals(true);
    searchBox(form)->setText(steps.first() == QLatin1String("c") ? QStringLiteral("u") : QString());
    searchBox(form)->blockSignals(false);

    for (qsizetype k = 0; k < steps.size(); ++k) {
        const QString& step = steps[k];
        if (step.startsWith(QLatin1String("t:")))
            searchBox(form)->insert(step.mid(2)); // typed at the caret
        else if (step == QLatin1String("n"))
            QTest::mouseClick(nextButton(form), Qt::LeftButton);
        else if (step == QLatin1String("p"))
            QTest::mouseClick(previousButton(form), Qt::LeftButton);
        else if (step == QLatin1String("c") && k > 0)
            searchBox(form)->clear();
        QCOMPARE(selected(form), expected[k]);
        // A match is loaded as a click would load it.
        if (expected[k] != QLatin1String("-")) {
            QCOMPARE(editor(form)->toPlainText(), expected[k]);
            QVERIFY(editor(form)->isEnabled());
            QVERIFY(markupToolbar(form)->isEnabled());
        }
    }
}

void SearchTest::jumpSavesTheOpenText() {
    OpenWindow w(speeches);
    w.clickCanned(QStringLiteral("Accueil"));
    editor(w.form())->setPlainText(QStringLiteral("edited"));
    searchBox(w.form())->setText(QStringLiteral("BIEN"));
    QCOMPARE(selected(w.form()), QStringLiteral("Bienvenue"));
    QCOMPARE(w.readSpeech(QStringLiteral("Accueil")), QStringLiteral("edited"));
    QCOMPARE(w.form().session().speech(), QStringLiteral("Bienvenue"));

    // Typing on while the same entry still matches saves and loads it again.
    editor(w.form())->setPlainText(QStringLiteral("again"));
    searchBox(w.form())->setText(QStringLiteral("BIENV"));
    QCOMPARE(w.readSpeech(QStringLiteral("Bienvenue")), QStringLiteral("again"));
    QCOMPARE(editor(w.form())->toPlainText(), QStringLiteral("again"));
}

void SearchTest::promptIsClearedByOneClick() {
    OpenWindow w(speeches);
    MainWindow& form = w.form();
    const QString prompt = QStringLiteral("fr:Recherche");
    QCOMPARE(searchBox(form)->text(), prompt);
    QVERIFY(form.searchPromptShown);

    // Focus from the keyboard leaves the prompt alone.
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    searchBox(form)->setFocus(Qt::TabFocusReason);
    QCOMPARE(searchBox(form)->text(), prompt);

    QTest::mouseClick(searchBox(form), Qt::LeftButton);
    QCOMPARE(searchBox(form)->text(), QString());
    QVERIFY(!form.searchPromptShown);

    searchBox(form)->setText(prompt);
    QTest::mouseClick(searchBox(form), Qt::LeftButton);
    QCOMPARE(searchBox(form)->text(), prompt);

    // A language change puts its own prompt in the box and arms the click again.
    QVERIFY(chooseInBox(languageBox(form), QStringLiteral("English")));
    QCOMPARE(searchBox(form)->text(), QStringLiteral("en:Recherche"));
    QTest::mouseClick(searchBox(form), Qt::LeftButton);
    QCOMPARE(searchBox(form)->text(), QString());
}

void SearchTest::noMatchIsMarkedAndKeepsTheSelection() {
    OpenWindow w(speeches);
    MainWindow& form = w.form();
    QLineEdit* box = searchBox(form);
    const auto marked = [box] { return box->property("noMatch").toBool(); };
    const QColor plain = box->palette().color(QPalette::Base);
    // The prompt is no search the user typed.
    QVERIFY(!marked());

    box->setText(QStringLiteral("b"));
    QCOMPARE(selected(form), QStringLiteral("Bienvenue"));
    QVERIFY(!marked());

    box->setText(QStringLiteral("bz"));
    QVERIFY(marked());
    QCOMPARE(selected(form), QStringLiteral("Bienvenue"));
    const QColor red = box->palette().color(QPalette::Base);
    QVERIFY(red != plain);
    QVERIFY(red.red() > red.green() + 40);
    QCOMPARE(box->toolTip(), QStringLiteral("fr:RechercheAucune bz"));
    // Typing on while nothing matches: the tooltip names the whole text typed.
    box->insert(QStringLiteral("z"));
    QVERIFY(marked());
    QCOMPARE(box->toolTip(), QStringLiteral("fr:RechercheAucune bzz"));

    box->setText(QStringLiteral("b"));
    QVERIFY(!marked());
    QCOMPARE(box->palette().color(QPalette::Base), plain);
    QVERIFY(box->toolTip().isEmpty());
    // Next past the last match finds nothing more, but the text does match: no mark.
    QTest::mouseClick(nextButton(form), Qt::LeftButton);
    QVERIFY(!marked());
    box->clear();
    QVERIFY(!marked());
}

void SearchTest::ctrlASelectsTheBox() {
    OpenWindow w(speeches);
    searchBox(w.form())->setText(QStringLiteral("abc"));
    searchBox(w.form())->setCursorPosition(1);
    QTest::keyClick(searchBox(w.form()), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(searchBox(w.form())->selectedText(), QStringLiteral("abc"));
    QCOMPARE(searchBox(w.form())->text(), QStringLiteral("abc"));
}

QTEST_MAIN(SearchTest)
#include "SearchTest.moc"
