/*
 * Checks how the title dialog closes, what it reports through its validated flag, and how it fits
 * its size to caption, field text and button captions. Each test sets the public fields and the
 * edit text before show(), since captions, caret and size are settled when the window appears. It
 * then waits for exposure, sends keys or clicks to the child widgets, and reads the result from
 * the dialog itself. As show() does not block, the test can go on driving the window and can show
 * the same dialog again.
 */
#include "ui/TitleDialog.h"

#include "settings/LanguageFile.h"
#include "settings/TextKeys.h"

#include <QFontMetrics>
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
    void enterAndEscapeAnswerWhereverTheFocusIs_data();
    void enterAndEscapeAnswerWhereverTheFocusIs();
    void wideEnoughForItsTextsInEveryLanguage_data();
    void wideEnoughForItsTextsInEveryLanguage();
    void longTextFitsTheField();
};

namespace {

// The ways a user can answer or leave the dialog. The data table carries them as int, a type Qt
// Test can store without registering this enum as a metatype.
enum class Action { ClickValider, PressEnter, ClickAnnuler, PressEscape, CloseFrame };

// Keys go to the edit field, while the frame's close button is imitated with close(), as the frame
// is not a widget a test can click.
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

// Confirming closes only with text in the field; leaving by cancel, Escape or the frame closes
// with the flag false. The "before" column makes changes visible: cancel rows start from true and
// must end false.
void TitleDialogTest::closingRules_data() {
    QTest::addColumn<bool>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<bool>("validerB");

    QTest::newRow("Valider with text") << false << "Forum A" << int(Action::ClickValider) << false << true;
    QTest::newRow("Enter with text") << false << "Forum A" << int(Action::PressEnter) << false << true;
    QTest::newRow("Valider, empty field") << false << "" << int(Action::ClickValider) << true << false;
    // An empty field leaves the flag untouched rather than clearing it. The row above starts from
    // false and stays false; this one starts from true and stays true.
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
    // No way of closing may alter the text, not even a cancel.
    QCOMPARE(dialog.titleEdit->text(), text);
}

void TitleDialogTest::activationPutsCaretAtEndAndLanguageCaptions() {
    TitleDialog dialog;
    dialog.okCaption = QStringLiteral("Accept");
    dialog.cancelCaption = QStringLiteral("Cancel");
    dialog.setWindowTitle(QString()); // nothing to make room for: the designed size
    dialog.titleEdit->setText(QStringLiteral("Bienvenue"));
    // Selected beforehand so that the checks below prove the dialog removes the selection on
    // showing.
    dialog.titleEdit->selectAll();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.okButton->text(), QStringLiteral("Accept"));
    QCOMPARE(dialog.cancelButton->text(), QStringLiteral("Cancel"));
    // "Bienvenue" has nine letters, so position 9 is behind the last one.
    QCOMPARE(dialog.titleEdit->cursorPosition(), 9);
    QVERIFY(!dialog.titleEdit->hasSelectedText());
    QCOMPARE(dialog.size(), QSize(177, 56));
}

// Ctrl+Shift+A is not Qt's standard select-all key, yet the dialog must treat it like Ctrl+A.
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
    // Unchanged text shows that the key press was not also typed as a letter over the selection.
    QCOMPARE(dialog.titleEdit->text(), QStringLiteral("Règles du forum"));
}

// A dialog can be shown again after it was confirmed. The flag is still true from the first round,
// so Escape in the second has to clear it, or the caller would take the cancel for a confirmation.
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

// Enter acts on the focused button, so on Annuler it cancels instead of confirming. Return and
// keypad Enter are different key codes in Qt and need separate rows.
void TitleDialogTest::enterAndEscapeAnswerWhereverTheFocusIs_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("validerB");
    QTest::newRow("Enter on Valider") << "Valider" << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter on Valider") << "Valider" << int(Qt::Key_Enter) << true;
    QTest::newRow("Enter on Annuler cancels") << "Annuler" << int(Qt::Key_Return) << false;
    QTest::newRow("Escape on Valider") << "Valider" << int(Qt::Key_Escape) << false;
    QTest::newRow("Escape on Annuler") << "Annuler" << int(Qt::Key_Escape) << false;
}

void TitleDialogTest::enterAndEscapeAnswerWhereverTheFocusIs() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, validerB);
    TitleDialog dialog;
    // Starts from the opposite of the expected value, so a key that closes the dialog without
    // setting the flag fails the test.
    dialog.validated = !validerB;
    dialog.titleEdit->setText(QStringLiteral("Aide"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPushButton* button = focus == QLatin1String("Valider") ? dialog.okButton : dialog.cancelButton;
    button->setFocus();
    // Sent to the button, not the field, so the button's own key handling is what gets tested.
    QTest::keyClick(button, Qt::Key(key));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.validated, validerB);
}

// Builds one row per language and question, eight for each language. The two button captions are
// the same for the questions of a language, but each row carries them because together with the
// title they decide the width.
void TitleDialogTest::wideEnoughForItsTextsInEveryLanguage_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("cancel");
    // The captions of every question, in each language of the shipped catalogue.
    const settings::LanguageFile catalogue(QStringLiteral(PK_SHIPPED_CATALOGUE));
    const settings::TextKey questions[] = {
        settings::TextKey::NewForumTitle,       settings::TextKey::RenameForumTitle,
        settings::TextKey::NewSpeechTitle,      settings::TextKey::RenameSpeechTitle,
        settings::TextKey::NewSubcategoryTitle, settings::TextKey::RenameSubcategoryTitle,
        settings::TextKey::LinkTitle,           settings::TextKey::Size};
    for (const QString& language : catalogue.languages()) {
        // Captures the current language by reference, which holds because the lambda is used only
        // within the same turn of the loop.
        const auto text = [&](settings::TextKey key) {
            return catalogue.text(language, settings::catalogueKey(key));
        };
        for (const settings::TextKey key : questions) {
            // The row name joins language and catalogue key, so a failure points at the exact text
            // that did not fit.
            QTest::addRow("%s %s", qPrintable(language), qPrintable(settings::catalogueKey(key)))
                << text(key) << text(settings::TextKey::Confirm) << text(settings::TextKey::Cancel);
        }
    }
}

void TitleDialogTest::wideEnoughForItsTextsInEveryLanguage() {
    QFETCH(QString, caption);
    QFETCH(QString, ok);
    QFETCH(QString, cancel);
    // An empty caption would measure zero and let the width check below pass without testing
    // anything.
    QVERIFY(!caption.isEmpty());
    TitleDialog dialog;
    dialog.setWindowTitle(caption);
    dialog.okCaption = ok;
    dialog.cancelCaption = cancel;
    // Keeps the field's text from widening the window, so that only the caption and the buttons
    // can.
    dialog.titleEdit->clear();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The caption bar also holds the close button; the caption itself is drawn in a bold face.
    QFont bold = dialog.font();
    bold.setBold(true);
    QVERIFY2(dialog.width() >= QFontMetrics(bold).horizontalAdvance(caption) + 48, qPrintable(caption));
    // Short captions may not shrink the dialog below its designed width.
    QVERIFY(dialog.width() >= 177);
    for (QPushButton* button : {dialog.okButton, dialog.cancelButton})
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    // QRect::right() is the last column inside the rectangle: a button at x 10 with width 20 ends
    // at 29, so a neighbour at 30 passes and one at 29 overlaps. The next check works alike, with
    // 176 the last column of a window 177 wide.
    QVERIFY(dialog.okButton->geometry().right() < dialog.cancelButton->x());
    QVERIFY(dialog.cancelButton->geometry().right() < dialog.width());
}

// A long name must widen the field until it is shown whole. The second half reuses the dialog to
// prove that this width is worked out anew on each showing and can shrink again.
void TitleDialogTest::longTextFitsTheField() {
    TitleDialog dialog;
    const QString name = QStringLiteral("Bienvenue aux nouveaux membres du forum et règles");
    dialog.titleEdit->setText(name);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.titleEdit->width() > dialog.titleEdit->fontMetrics().horizontalAdvance(name));
    // Short texts under no caption keep the designed size.
    dialog.hide();
    dialog.setWindowTitle(QString());
    dialog.titleEdit->setText(QStringLiteral("Aide"));
    dialog.show();
    // Compared right after show() without waiting, so the fitting has to be finished by the time
    // that call returns.
    QCOMPARE(dialog.size(), QSize(177, 56));
}

QTEST_MAIN(TitleDialogTest)
#include "TitleDialogTest.moc"
