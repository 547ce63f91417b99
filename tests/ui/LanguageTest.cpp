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
    static QStringList shownTexts(MainWindow& form);
};

QStringList LanguageTest::shownTexts(MainWindow& form) {
    return {form.addSpeechAction->text(),
            form.deleteSpeechAction->text(),
            form.renameSpeechAction->text(),
            form.copySpeechAction->text(),
            form.colourButton->text(),
            form.sizeButton->text(),
            form.listButton->text(),
            form.codeButton->text(),
            form.quoteButton->text(),
            form.forumGroup->title(),
            form.searchBox->text(),
            form.addForumButton->text(),
            form.renameForumButton->text(),
            form.deleteForumButton->text(),
            form.copyButton->text(),
            form.previewButton->text(),
            form.titleDialog->okCaption,
            form.titleDialog->cancelCaption,
            form.nextSubcatButton->toolTip(),
            form.addSubcatButton->toolTip(),
            form.renameSubcatButton->toolTip(),
            form.deleteSubcatButton->toolTip()};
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
    texts[9] = QLatin1Char(' ') + texts[9] + QLatin1Char(' ');
    return texts;
}

} // namespace

void LanguageTest::everyInterfaceTextComesFromTheCatalogue() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=english")});
    QVERIFY(f.start());
    QCOMPARE(f.form().languageBox->currentText(), QStringLiteral("English"));
    QCOMPARE(shownTexts(f.form()), expectedTexts(QStringLiteral("en")));
    QCOMPARE(f.setting(QStringLiteral("Langue2")), QStringLiteral("English"));
}

void LanguageTest::changingTheLanguageChangesEveryTextAndIsStored() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start(true));
    f.form().searchPromptShown = false;

    const int french = f.form().languageBox->indexOfIgnoreCase(QStringLiteral("Français"));
    f.form().languageBox->setCurrentIndex(french);
    emit f.form().languageBox->activated(french);

    QCOMPARE(shownTexts(f.form()), expectedTexts(QStringLiteral("fr")));
    QVERIFY(f.form().searchPromptShown);
    QCOMPARE(f.setting(QStringLiteral("Langue2")), QStringLiteral("Français"));
    // The title dialog shows the new captions the next time it opens.
    f.dialogs.cancelTitle();
    QTest::mouseClick(f.form().addForumButton, Qt::LeftButton);
    f.form().forumBox->hidePopup();
    QCOMPARE(f.form().titleDialog->okButton->text(), QStringLiteral("fr:Valider"));
    QCOMPARE(f.form().titleDialog->cancelButton->text(), QStringLiteral("fr:Annuler"));
    QCOMPARE(f.dialogs.titleQuestions.first().caption, QStringLiteral("fr:NewC"));
}

void LanguageTest::missingKeyGivesAnEmptyCaptionAndLanguagesAreSorted() {
    WindowFixture f;
    f.writeFile(QStringLiteral("langues.ini"),
                "[Fran\xc3\xa7"
                "ais]\r\nCouleur=Couleur\r\nCopyBtn=Copier\r\n"
                "[English]\r\nCopyBtn=Copy\r\n[Espagnol]\r\nCouleur=Color\r\n");
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=English")});
    QVERIFY(f.start());
    QStringList languages;
    for (int k = 0; k < f.form().languageBox->count(); ++k)
        languages << f.form().languageBox->itemText(k);
    QCOMPARE(languages, (QStringList{"English", "Espagnol", "Français"}));
    QCOMPARE(f.form().copyButton->text(), QStringLiteral("Copy"));
    QCOMPARE(f.form().colourButton->text(), QString());
    QCOMPARE(f.form().forumGroup->title(), QStringLiteral("  "));
}

void LanguageTest::confirmationCarriesTheCatalogueYesAndNo() {
    WindowFixture f;
    f.makeForum(QStringLiteral("Aide"));
    f.writeConfig({QStringLiteral("Langue=Aide"), QStringLiteral("Langue2=Français")});
    QVERIFY(f.start());
    f.dialogs.answerMessage(YesButton);
    const MessageButton answer = f.form().askYesNo(QStringLiteral("Sûr ?"), QStringLiteral("Confirmation"),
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
#include "LanguageTest.moc"
