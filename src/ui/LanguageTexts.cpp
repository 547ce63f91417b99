// The interface texts of the chosen language, the language change and the localised confirmation.
#include "ui/MainWindow.h"

#include "settings/LanguageFile.h"
#include "settings/SettingsFile.h"
#include "settings/Startup.h"
#include "ui/DropDownCombo.h"
#include "ui/TitleDialog.h"
#include "ui/ToolbarControls.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

QString TForm1::LanguageText(TextKey key) const {
    if (!languageFile_)
        return {};
    return languageFile_->LanguageText(Langue2->currentText(), settings::catalogueKey(key));
}

void TForm1::ApplyLanguageTexts() {
    AjouterunCannedSpeech1->setText(LanguageText(TextKey::AddSpeech));
    SupprimerleCannedSpeech1->setText(LanguageText(TextKey::DeleteSpeech));
    RenommerleCannedSpeech1->setText(LanguageText(TextKey::RenameSpeech));
    CopierleCanned1->setText(LanguageText(TextKey::CopySpeechToClipboard));
    ApplyCatalogueCaptions(BBCode, [this](TextKey key) { return LanguageText(key); });
    ForumsEtLangues->setTitle(QLatin1Char(' ') + LanguageText(TextKey::ForumsAndLanguages) +
                              QLatin1Char(' '));
    Recherche->setText(LanguageText(TextKey::SearchPrompt));
    Ajouter2->setText(LanguageText(TextKey::AddForum));
    Modifier2->setText(LanguageText(TextKey::RenameForum));
    Supprimer2->setText(LanguageText(TextKey::DeleteForum));
    Button1->setText(LanguageText(TextKey::CopyButton));
    P->setText(LanguageText(TextKey::PreviewButton));
    Form2->ValiderC = LanguageText(TextKey::Confirm);
    Form2->AnnulerC = LanguageText(TextKey::Cancel);
    subcatinc->setToolTip(LanguageText(TextKey::NextSubcategory));
    Button3->setToolTip(LanguageText(TextKey::AddSubcategory));
    Button4->setToolTip(LanguageText(TextKey::RenameSubcategory));
    Button2->setToolTip(LanguageText(TextKey::DeleteSubcategory));
}

void TForm1::Langue2Change() {
    ApplyLanguageTexts();
    SearchPromptShown = true;
    settingsFile_->writeString(QString::fromLatin1(settings::keys::Langue2), Langue2->currentText());
}

MessageButton TForm1::MessageDlgF(const QString& Msg, const QString& Title, MessageKind DlgType,
                                  MessageButtons Buttons) {
    MessageRequest request;
    request.text = Msg;
    request.title = Title;
    request.kind = DlgType;
    request.buttons = Buttons;
    request.yesText = LanguageText(TextKey::Yes);
    request.noText = LanguageText(TextKey::No);
    return dialogs_.messageDialog(this, request);
}
