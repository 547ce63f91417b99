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
};

namespace {

// Each speech's text is its name, so the editor shows which one was loaded.
const QMap<QString, QString> speeches{{QStringLiteral("Accueil"), QStringLiteral("Accueil")},
                                      {QStringLiteral("Bienvenue"), QStringLiteral("Bienvenue")},
                                      {QStringLiteral("R\u00e8gles"), QStringLiteral("R\u00e8gles")}};

QString selected(MainWindow& form) {
    const int row = control<SpeechList>(form, "Canned")->itemIndex();
    return row < 0 ? QStringLiteral("-") : control<SpeechList>(form, "Canned")->item(row);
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
    control<QLineEdit>(form, "Recherche")->blockSignals(true);
    control<QLineEdit>(form, "Recherche")
        ->setText(steps.first() == QLatin1String("c") ? QStringLiteral("u") : QString());
    control<QLineEdit>(form, "Recherche")->blockSignals(false);

    for (qsizetype k = 0; k < steps.size(); ++k) {
        const QString& step = steps[k];
        if (step.startsWith(QLatin1String("t:")))
            control<QLineEdit>(form, "Recherche")->insert(step.mid(2)); // typed at the caret
        else if (step == QLatin1String("n"))
            QTest::mouseClick(control<QPushButton>(form, "Suivant"), Qt::LeftButton);
        else if (step == QLatin1String("p"))
            QTest::mouseClick(control<QPushButton>(form, "Precedent"), Qt::LeftButton);
        else if (step == QLatin1String("c") && k > 0)
            control<QLineEdit>(form, "Recherche")->clear();
        QCOMPARE(selected(form), expected[k]);
        // A match is loaded as a click would load it.
        if (expected[k] != QLatin1String("-")) {
            QCOMPARE(control<QPlainTextEdit>(form, "Canned2")->toPlainText(), expected[k]);
            QVERIFY(control<QPlainTextEdit>(form, "Canned2")->isEnabled());
            QVERIFY(control<QGroupBox>(form, "BBCode")->isEnabled());
        }
    }
}

void SearchTest::jumpSavesTheOpenText() {
    OpenWindow w(speeches);
    w.clickCanned(QStringLiteral("Accueil"));
    control<QPlainTextEdit>(w.form(), "Canned2")->setPlainText(QStringLiteral("edited"));
    control<QLineEdit>(w.form(), "Recherche")->setText(QStringLiteral("BIEN"));
    QCOMPARE(selected(w.form()), QStringLiteral("Bienvenue"));
    QCOMPARE(w.readSpeech(QStringLiteral("Accueil")), QStringLiteral("edited"));
    QCOMPARE(w.form().session().speech(), QStringLiteral("Bienvenue"));

    // Typing on while the same entry still matches saves and loads it again.
    control<QPlainTextEdit>(w.form(), "Canned2")->setPlainText(QStringLiteral("again"));
    control<QLineEdit>(w.form(), "Recherche")->setText(QStringLiteral("BIENV"));
    QCOMPARE(w.readSpeech(QStringLiteral("Bienvenue")), QStringLiteral("again"));
    QCOMPARE(control<QPlainTextEdit>(w.form(), "Canned2")->toPlainText(), QStringLiteral("again"));
}

void SearchTest::promptIsClearedByOneClick() {
    OpenWindow w(speeches);
    MainWindow& form = w.form();
    const QString prompt = QStringLiteral("fr:Recherche");
    QCOMPARE(control<QLineEdit>(form, "Recherche")->text(), prompt);
    QVERIFY(form.searchPromptShown);

    // Focus from the keyboard leaves the prompt alone.
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    control<QLineEdit>(form, "Recherche")->setFocus(Qt::TabFocusReason);
    QCOMPARE(control<QLineEdit>(form, "Recherche")->text(), prompt);

    QTest::mouseClick(control<QLineEdit>(form, "Recherche"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(form, "Recherche")->text(), QString());
    QVERIFY(!form.searchPromptShown);

    control<QLineEdit>(form, "Recherche")->setText(prompt);
    QTest::mouseClick(control<QLineEdit>(form, "Recherche"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(form, "Recherche")->text(), prompt);

    // A language change puts its own prompt in the box and arms the click again.
    QVERIFY(chooseInBox(form, "Langue2", QStringLiteral("English")));
    QCOMPARE(control<QLineEdit>(form, "Recherche")->text(), QStringLiteral("en:Recherche"));
    QTest::mouseClick(control<QLineEdit>(form, "Recherche"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(form, "Recherche")->text(), QString());
}

void SearchTest::ctrlASelectsTheBox() {
    OpenWindow w(speeches);
    control<QLineEdit>(w.form(), "Recherche")->setText(QStringLiteral("abc"));
    control<QLineEdit>(w.form(), "Recherche")->setCursorPosition(1);
    QTest::keyClick(control<QLineEdit>(w.form(), "Recherche"), Qt::Key_A,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(control<QLineEdit>(w.form(), "Recherche")->selectedText(), QStringLiteral("abc"));
    QCOMPARE(control<QLineEdit>(w.form(), "Recherche")->text(), QStringLiteral("abc"));
}

QTEST_MAIN(SearchTest)
#include "SearchTest.moc"
