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

enum class Action { ClickValider, PressEnter, ClickAnnuler, PressEscape, CloseFrame };

void perform(TitleDialog& dialog, Action action) {
    switch (action) {
    case Action::ClickValider:
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
        break;
    case Action::PressEnter:
        QTest::keyClick(dialog.titleEdit, Qt::Key_Return);
        break;
    case Action::ClickAnnuler:
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
        break;
    case Action::PressEscape:
        QTest::keyClick(dialog.titleEdit, Qt::Key_Escape);
        break;
    case Action::CloseFrame:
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

    QTest::newRow("Valider with text") << false << "Forum A" << int(Action::ClickValider) << false << true;
    QTest::newRow("Enter with text") << false << "Forum A" << int(Action::PressEnter) << false << true;
    QTest::newRow("Valider, empty field") << false << "" << int(Action::ClickValider) << true << false;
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

    TitleDialog dialog;
    dialog.validated = before;
    dialog.titleEdit->setText(text);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    perform(dialog, static_cast<Action>(action));
    QCOMPARE(dialog.isVisible(), stillOpen);
    QCOMPARE(dialog.validated, validerB);
    QCOMPARE(dialog.titleEdit->text(), text);
}

void TitleDialogTest::activationPutsCaretAtEndAndLanguageCaptions() {
    TitleDialog dialog;
    dialog.okCaption = QStringLiteral("Accept");
    dialog.cancelCaption = QStringLiteral("Cancel");
    dialog.titleEdit->setText(QStringLiteral("Bienvenue"));
    dialog.titleEdit->selectAll();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.okButton->text(), QStringLiteral("Accept"));
    QCOMPARE(dialog.cancelButton->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.titleEdit->cursorPosition(), 9);
    QVERIFY(!dialog.titleEdit->hasSelectedText());
    QCOMPARE(dialog.size(), QSize(177, 56));
}

void TitleDialogTest::controlASelectsAll_data() {
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+A") << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+A") << int(Qt::ControlModifier | Qt::ShiftModifier);
}

void TitleDialogTest::controlASelectsAll() {
    QFETCH(int, modifiers);
    TitleDialog dialog;
    dialog.titleEdit->setText(QStringLiteral("Règles du forum"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.titleEdit, Qt::Key_A, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(dialog.titleEdit->selectedText(), QStringLiteral("Règles du forum"));
    QCOMPARE(dialog.titleEdit->text(), QStringLiteral("Règles du forum"));
}

void TitleDialogTest::cancelAfterValidationClearsValiderB() {
    TitleDialog dialog;
    dialog.titleEdit->setText(QStringLiteral("Aide"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.titleEdit, Qt::Key_Return);
    QVERIFY(dialog.validated);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.titleEdit, Qt::Key_Escape);
    QVERIFY(!dialog.validated);
    QVERIFY(!dialog.isVisible());
}

void TitleDialogTest::enterOnAButtonDoesNotClose() {
    TitleDialog dialog;
    dialog.titleEdit->setText(QStringLiteral("Aide"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.cancelButton->setFocus();
    QTest::keyClick(dialog.cancelButton, Qt::Key_Return);
    QTest::keyClick(dialog.cancelButton, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.validated);
}

QTEST_MAIN(TitleDialogTest)
#include "TitleDialogTest.moc"
