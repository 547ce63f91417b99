#include "OpenWindow.h"
#include "ui/CannedList.h"
#include "ui/DropDownCombo.h"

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

QString selected(TForm1& form) {
    const int row = form.Canned->itemIndex();
    return row < 0 ? QStringLiteral("-") : form.Canned->item(row);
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
    TForm1& form = w.form();
    // Setting the prompt at start-up searched for it and found nothing.
    QCOMPARE(selected(form), QStringLiteral("-"));
    // The box starts empty, or holding "u" for the steps that begin with "c", without a search.
    form.Recherche->blockSignals(true);
    form.Recherche->setText(steps.first() == QLatin1String("c") ? QStringLiteral("u") : QString());
    form.Recherche->blockSignals(false);

    for (qsizetype k = 0; k < steps.size(); ++k) {
        const QString& step = steps[k];
        if (step.startsWith(QLatin1String("t:")))
            form.Recherche->insert(step.mid(2)); // typed at the caret
        else if (step == QLatin1String("n"))
            QTest::mouseClick(form.Suivant, Qt::LeftButton);
        else if (step == QLatin1String("p"))
            QTest::mouseClick(form.Precedent, Qt::LeftButton);
        else if (step == QLatin1String("c") && k > 0)
            form.Recherche->clear();
        QCOMPARE(selected(form), expected[k]);
        // A match is loaded as a click would load it.
        if (expected[k] != QLatin1String("-")) {
            QCOMPARE(form.Canned2->toPlainText(), expected[k]);
            QVERIFY(form.Canned2->isEnabled());
            QVERIFY(form.BBCode->isEnabled());
        }
    }
}

void SearchTest::jumpSavesTheOpenText() {
    OpenWindow w(speeches);
    w.clickCanned(QStringLiteral("Accueil"));
    w.form().Canned2->setPlainText(QStringLiteral("edited"));
    w.form().Recherche->setText(QStringLiteral("BIEN"));
    QCOMPARE(selected(w.form()), QStringLiteral("Bienvenue"));
    QCOMPARE(w.readSpeech(QStringLiteral("Accueil")), QStringLiteral("edited"));
    QCOMPARE(w.form().CurrentCanned, QStringLiteral("Bienvenue"));

    // Typing on while the same entry still matches saves and loads it again.
    w.form().Canned2->setPlainText(QStringLiteral("again"));
    w.form().Recherche->setText(QStringLiteral("BIENV"));
    QCOMPARE(w.readSpeech(QStringLiteral("Bienvenue")), QStringLiteral("again"));
    QCOMPARE(w.form().Canned2->toPlainText(), QStringLiteral("again"));
}

void SearchTest::promptIsClearedByOneClick() {
    OpenWindow w(speeches);
    TForm1& form = w.form();
    const QString prompt = QStringLiteral("fr:Recherche");
    QCOMPARE(form.Recherche->text(), prompt);
    QVERIFY(form.SearchPromptShown);

    // Focus from the keyboard leaves the prompt alone.
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Recherche->setFocus(Qt::TabFocusReason);
    QCOMPARE(form.Recherche->text(), prompt);

    QTest::mouseClick(form.Recherche, Qt::LeftButton);
    QCOMPARE(form.Recherche->text(), QString());
    QVERIFY(!form.SearchPromptShown);

    form.Recherche->setText(prompt);
    QTest::mouseClick(form.Recherche, Qt::LeftButton);
    QCOMPARE(form.Recherche->text(), prompt);

    // A language change puts its own prompt in the box and arms the click again.
    form.Langue2->setCurrentIndex(form.Langue2->findText(QStringLiteral("English")));
    form.Langue2Change();
    QCOMPARE(form.Recherche->text(), QStringLiteral("en:Recherche"));
    QTest::mouseClick(form.Recherche, Qt::LeftButton);
    QCOMPARE(form.Recherche->text(), QString());
}

void SearchTest::ctrlASelectsTheBox() {
    OpenWindow w(speeches);
    w.form().Recherche->setText(QStringLiteral("abc"));
    w.form().Recherche->setCursorPosition(1);
    QTest::keyClick(w.form().Recherche, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.form().Recherche->selectedText(), QStringLiteral("abc"));
    QCOMPARE(w.form().Recherche->text(), QStringLiteral("abc"));
}

QTEST_MAIN(SearchTest)
#include "tst_search.moc"
