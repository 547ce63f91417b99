/*
 * Drives the title dialog through its ways of closing and checks what stays in ValiderB, in the
 * text and on screen. Test functions write straight into the dialog's public members, show it,
 * wait until it is exposed, send a key or click, then read the members back. The _data functions
 * supply rows to the test of the same name, which runs once per row on a fresh dialog. Because
 * show() returns at once, input and checks can follow each other in a straight line.
 */
#include "ui/TitleDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The title dialog driven with real keys and clicks, shown without a modal loop.
class TitleDialogTest : public QObject {
    Q_OBJECT

private slots:
    void closingRules_data();
    void closingRules();
    void activationPutsCaretAtEndAndLanguageCaptions();
    void controlASelectsAll_data();
    void controlASelectsAll();
    void cancelAfterValidationClearsValiderB();
    void enterOnAButtonDoesNotClose();
};

namespace {

// Rows carry these values as int, the type of the "action" column, and closingRules casts them
// back before calling perform().
enum class Action { ClickValider, PressEnter, ClickAnnuler, PressEscape, CloseFrame };

// Enter and Escape are sent to the Titre field, not to the dialog itself, so the rows cover keys
// pressed while typing. The same keys on a button are the subject of enterOnAButtonDoesNotClose.
void perform(TForm2& dialog, Action action) {
    switch (action) {
    case Action::ClickValider:
        QTest::mouseClick(dialog.Valider, Qt::LeftButton);
        break;
    case Action::PressEnter:
        QTest::keyClick(dialog.Titre, Qt::Key_Return);
        break;
    case Action::ClickAnnuler:
        QTest::mouseClick(dialog.Annuler, Qt::LeftButton);
        break;
    case Action::PressEscape:
        QTest::keyClick(dialog.Titre, Qt::Key_Escape);
        break;
    case Action::CloseFrame:
        // close() sends a close event, which is also what the window frame's button leads to.
        dialog.close();
        break;
    }
}

} // namespace

void TitleDialogTest::closingRules_data() {
    QTest::addColumn<bool>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<bool>("validerB");

    // Values must be streamed in the order of the addColumn calls and with matching types, hence
    // the int() around the action. Where the flag has to change, "before" holds the opposite of
    // "validerB": here false must become true.
    QTest::newRow("Valider with text") << false << "Forum A" << int(Action::ClickValider) << false << true;
    QTest::newRow("Enter with text") << false << "Forum A" << int(Action::PressEnter) << false << true;
    QTest::newRow("Valider, empty field") << false << "" << int(Action::ClickValider) << true << false;
    // Starting from true tells "left alone" apart from "reset": a refused Enter keeps the dialog
    // open and must not turn the flag to false.
    QTest::newRow("Enter, empty field keeps true") << true << "" << int(Action::PressEnter) << true << true;
    QTest::newRow("Annuler") << true << "x" << int(Action::ClickAnnuler) << false << false;
    QTest::newRow("Escape") << true << "x" << int(Action::PressEscape) << false << false;
    QTest::newRow("frame close counts as cancel") << true << "x" << int(Action::CloseFrame) << false << false;
}

void TitleDialogTest::closingRules() {
    QFETCH(bool, before);
    QFETCH(QString, text);
    QFETCH(int, action);
    QFETCH(bool, stillOpen);
    QFETCH(bool, validerB);

    TForm2 dialog;
    dialog.ValiderB = before;
    dialog.Titre->setText(text);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    perform(dialog, static_cast<Action>(action));
    QCOMPARE(dialog.isVisible(), stillOpen);
    QCOMPARE(dialog.ValiderB, validerB);
    // Neither closing nor a refused validation may alter the field. "Forum A" has to read the same
    // after the dialog is hidden.
    QCOMPARE(dialog.Titre->text(), text);
}

void TitleDialogTest::activationPutsCaretAtEndAndLanguageCaptions() {
    TForm2 dialog;
    dialog.ValiderC = QStringLiteral("Accept");
    dialog.AnnulerC = QStringLiteral("Cancel");
    dialog.Titre->setText(QStringLiteral("Bienvenue"));
    // Gives the activation something to undo; without a selection here, the hasSelectedText()
    // check below would prove nothing.
    dialog.Titre->selectAll();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.Valider->text(), QStringLiteral("Accept"));
    QCOMPARE(dialog.Annuler->text(), QStringLiteral("Cancel"));
    // "Bienvenue" has nine letters, so 9 is the position behind the last one.
    QCOMPARE(dialog.Titre->cursorPosition(), 9);
    QVERIFY(!dialog.Titre->hasSelectedText());
    // Exact pixels: a change to the dialog's size has to be repeated here.
    QCOMPARE(dialog.size(), QSize(177, 56));
}

void TitleDialogTest::controlASelectsAll_data() {
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+A") << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+A") << int(Qt::ControlModifier | Qt::ShiftModifier);
}

void TitleDialogTest::controlASelectsAll() {
    QFETCH(int, modifiers);
    TForm2 dialog;
    dialog.Titre->setText(QStringLiteral("Règles du forum"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.Titre, Qt::Key_A, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(dialog.Titre->selectedText(), QStringLiteral("Règles du forum"));
    // An "A" taken as typed input would replace or extend the text, so the content is compared as
    // well as the selection.
    QCOMPARE(dialog.Titre->text(), QStringLiteral("Règles du forum"));
}

void TitleDialogTest::cancelAfterValidationClearsValiderB() {
    TForm2 dialog;
    dialog.Titre->setText(QStringLiteral("Aide"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.Titre, Qt::Key_Return);
    // Confirms the starting point of the second half: the same dialog is shown again with the flag
    // still true, so a false at the end can come from Escape alone.
    QVERIFY(dialog.ValiderB);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.Titre, Qt::Key_Escape);
    QVERIFY(!dialog.ValiderB);
    QVERIFY(!dialog.isVisible());
}

void TitleDialogTest::enterOnAButtonDoesNotClose() {
    TForm2 dialog;
    dialog.Titre->setText(QStringLiteral("Aide"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A standard QDialog lets Return press a focused auto-default button and Escape reject the
    // dialog. Neither may happen here while a button has the focus.
    dialog.Annuler->setFocus();
    QTest::keyClick(dialog.Annuler, Qt::Key_Return);
    QTest::keyClick(dialog.Annuler, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.ValiderB);
}

QTEST_MAIN(TitleDialogTest)
#include "tst_title_dialog.moc"
