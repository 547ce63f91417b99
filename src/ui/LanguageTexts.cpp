// The interface texts of the chosen language, the language change and the localised confirmation.
#include "ui/MainWindow.h"

#include "settings/LanguageFile.h"
#include "settings/SettingsFile.h"
#include "settings/Startup.h"
#include "ui/DropDownCombo.h"
#include "ui/TitleDialog.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

QString TForm1::LanguageText(const QString& key) const {
    if (!languageFile_)
        return {};
    return languageFile_->LanguageText(Langue2->currentText(), key);
}

void TForm1::ApplyLanguageTexts() {
    AjouterunCannedSpeech1->setText(LanguageText(QStringLiteral("Ajouter")));
    SupprimerleCannedSpeech1->setText(LanguageText(QStringLiteral("Supprimer")));
    RenommerleCannedSpeech1->setText(LanguageText(QStringLiteral("Modifier")));
    CopierleCanned1->setText(LanguageText(QStringLiteral("CopierPressePapier")));
    Couleur->setText(LanguageText(QStringLiteral("Couleur")));
    Taille->setText(LanguageText(QStringLiteral("Taille")));
    List2->setText(LanguageText(QStringLiteral("Liste")));
    Code->setText(LanguageText(QStringLiteral("Code")));
    Quote->setText(LanguageText(QStringLiteral("Citation")));
    ForumsEtLangues->setTitle(QLatin1Char(' ') + LanguageText(QStringLiteral("ForumsEtLangues")) +
                              QLatin1Char(' '));
    Recherche->setText(LanguageText(QStringLiteral("Recherche")));
    Ajouter2->setText(LanguageText(QStringLiteral("AjouterForum")));
    Modifier2->setText(LanguageText(QStringLiteral("ModifierForum")));
    Supprimer2->setText(LanguageText(QStringLiteral("SupprimerForum")));
    Button1->setText(LanguageText(QStringLiteral("CopyBtn")));
    P->setText(LanguageText(QStringLiteral("Previsu")));
    Form2->ValiderC = LanguageText(QStringLiteral("Valider"));
    Form2->AnnulerC = LanguageText(QStringLiteral("Annuler"));
    subcatinc->setToolTip(LanguageText(QStringLiteral("SubCatInc")));
    Button3->setToolTip(LanguageText(QStringLiteral("AddSubCanned")));
    Button4->setToolTip(LanguageText(QStringLiteral("RenSubCanned")));
    Button2->setToolTip(LanguageText(QStringLiteral("DelSubCanned")));
}

void TForm1::Langue2Change() {
    ApplyLanguageTexts();
    SearchPromptShown = true;
    settingsFile_->writeString(QString::fromLatin1(settings::keys::Langue2), Langue2->currentText());
}

MessageButton TForm1::MessageDlgF(const QString& Msg, const QString& Title, MessageKind DlgType,
                                  MessageButtons Buttons, int Cod_Ajuda) {
    // There is no help system; the help context is accepted for the callers' sake only.
    Q_UNUSED(Cod_Ajuda);
    MessageRequest request;
    request.text = Msg;
    request.title = Title;
    request.kind = DlgType;
    request.buttons = Buttons;
    request.yesText = LanguageText(QStringLiteral("Oui"));
    request.noText = LanguageText(QStringLiteral("Non"));
    return dialogs_.messageDialog(this, request);
}
