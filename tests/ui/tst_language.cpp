/*
 * Checks the interface texts against a catalogue whose values name their own language and key, so
 * a wrong or stale caption shows up in the comparison. Each test writes its configuration, starts
 * a window and reads captions from the controls. shownTexts() and expectedTexts() give the two
 * sides of that comparison and must list the same texts in the same order. Other tests cover the
 * stored language name, missing keys, and the captions handed to the dialogs.
 */
#include "WindowFixture.h"
#include "ui/DropDownCombo.h"
#include "ui/TitleDialog.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The interface texts from langues.ini, the language change and the localised confirmation.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void everyInterfaceTextComesFromTheCatalogue();
    void changingTheLanguageChangesEveryTextAndIsStored();
    void missingKeyGivesAnEmptyCaptionAndLanguagesAreSorted();
    void confirmationCarriesTheCatalogueYesAndNo();

private:
    static QStringList shownTexts(TForm1& form);
};

// The lists are compared by position, so a control added here needs its key at the same place in
// expectedTexts().
QStringList LanguageTest::shownTexts(TForm1& form) {
    return {form.AjouterunCannedSpeech1->text(),
            form.SupprimerleCannedSpeech1->text(),
            form.RenommerleCannedSpeech1->text(),
            form.CopierleCanned1->text(),
            form.Couleur->text(),
            form.Taille->text(),
            form.List2->text(),
            form.Code->text(),
            form.Quote->text(),
            form.ForumsEtLangues->title(),
            form.Recherche->text(),
            form.Ajouter2->text(),
            form.Modifier2->text(),
            form.Supprimer2->text(),
            form.Button1->text(),
            form.P->text(),
            form.Form2->ValiderC,
            form.Form2->AnnulerC,
            form.subcatinc->toolTip(),
            form.Button3->toolTip(),
            form.Button4->toolTip(),
            form.Button2->toolTip()};
}

namespace {

QStringList expectedTexts(const QString& tag) {
    QStringList texts;
    for (const char* key :
         {"Ajouter",      "Supprimer",    "Modifier",      "CopierPressePapier", "Couleur",
          "Taille",       "Liste",        "Code",          "Citation",           "ForumsEtLangues",
          "Recherche",    "AjouterForum", "ModifierForum", "SupprimerForum",     "CopyBtn",
          "Previsu",      "Valider",      "Annuler",       "SubCatInc",          "AddSubCanned",
          "RenSubCanned", "DelSubCanned"})
        texts << tag + QLatin1Char(':') + QLatin1String(key);
    // Entry 9 is ForumsEtLangues, the group box title, which is shown with a space on each side: "
    // en:ForumsEtLangues ". The index must follow if the order of the keys changes.
    texts[9] = QLatin1Char(' ') + texts[9] + QLatin1Char(' ');
    return texts;
}

} // namespace

void LanguageTest::everyInterfaceTextComesFromTheCatalogue() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    // The name is in lower case on purpose: the language must still be found, and the checks below
    // expect the catalogue's spelling, "English", both in the box and in the stored setting.
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=english")});
    QVERIFY(f.start());
    QCOMPARE(f.form().Langue2->currentText(), QStringLiteral("English"));
    QCOMPARE(shownTexts(f.form()), expectedTexts(QStringLiteral("en")));
    QCOMPARE(f.setting(QStringLiteral("Langue2")), QStringLiteral("English"));
}

void LanguageTest::changingTheLanguageChangesEveryTextAndIsStored() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    // Cleared by hand, so that the check below passes only if the language change sets it again.
    f.form().SearchPromptShown = false;

    const int french = f.form().Langue2->indexOfIgnoreCase(QStringLiteral("Français"));
    f.form().Langue2->setCurrentIndex(french);
    // Changing the index from code does not emit activated(), so the signal of a user's choice is
    // sent separately.
    emit f.form().Langue2->activated(french);

    QCOMPARE(shownTexts(f.form()), expectedTexts(QStringLiteral("fr")));
    QVERIFY(f.form().SearchPromptShown);
    QCOMPARE(f.setting(QStringLiteral("Langue2")), QStringLiteral("Français"));
    // The title dialog shows the new captions the next time it opens.
    f.dialogs.cancelTitle();
    // The dialog's answer is queued before this click, because the title is asked for while the
    // click is being handled.
    QTest::mouseClick(f.form().Ajouter2, Qt::LeftButton);
    f.form().Forum->hidePopup();
    QCOMPARE(f.form().Form2->Valider->text(), QStringLiteral("fr:Valider"));
    QCOMPARE(f.form().Form2->Annuler->text(), QStringLiteral("fr:Annuler"));
    QCOMPARE(f.dialogs.titleQuestions.first().caption, QStringLiteral("fr:NewC"));
}

void LanguageTest::missingKeyGivesAnEmptyCaptionAndLanguagesAreSorted() {
    WindowFixture f;
    // Replaces the fixture's catalogue before start() reads it. The literal is split after \xa7
    // because a hex escape takes every hex digit that follows and would swallow the "a" of "ais".
    f.writeFile(QStringLiteral("langues.ini"),
                "[Fran\xc3\xa7"
                "ais]\r\nCouleur=Couleur\r\nCopyBtn=Copier\r\n"
                "[English]\r\nCopyBtn=Copy\r\n[Espagnol]\r\nCouleur=Color\r\n");
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start());
    QStringList languages;
    for (int k = 0; k < f.form().Langue2->count(); ++k)
        languages << f.form().Langue2->itemText(k);
    // The file lists Français first, so this order can only come from sorting.
    QCOMPARE(languages, (QStringList{"English", "Espagnol", "Français"}));
    QCOMPARE(f.form().Button1->text(), QStringLiteral("Copy"));
    // Couleur exists in the two other sections but not in English: the caption stays empty and no
    // text is borrowed from another language.
    QCOMPARE(f.form().Couleur->text(), QString());
    // The title's two surrounding spaces remain around the missing text.
    QCOMPARE(f.form().ForumsEtLangues->title(), QStringLiteral("  "));
}

void LanguageTest::confirmationCarriesTheCatalogueYesAndNo() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=Français")});
    QVERIFY(f.start());
    f.dialogs.answerMessage(YesButton);
    // The caller passes only the text, title, kind and buttons. The Yes and No captions checked
    // below are added on the way to the dialog, in the current language.
    const MessageButton answer = f.form().MessageDlgF(QStringLiteral("Sûr ?"), QStringLiteral("Confirmation"),
                                                      MessageKind::Confirmation, YesButton | NoButtonId);
    QCOMPARE(answer, YesButton);
    const MessageRequest& shown = f.dialogs.requests.first();
    QCOMPARE(shown.text, QStringLiteral("Sûr ?"));
    QCOMPARE(shown.title, QStringLiteral("Confirmation"));
    QCOMPARE(shown.kind, MessageKind::Confirmation);
    QCOMPARE(shown.yesText, QStringLiteral("fr:Oui"));
    QCOMPARE(shown.noText, QStringLiteral("fr:Non"));
}

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
