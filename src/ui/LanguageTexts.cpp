// The interface texts of the chosen language, the language change and the localised confirmation.
#include "ui/MainWindow.h"

#include "settings/LanguageFile.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"
#include "ui/DropDownCombo.h"
#include "ui/MarkupToolbar.h"
#include "ui/QtDialogs.h"
#include "ui/SpeechList.h"
#include "ui/SpeechPanel.h"
#include "ui/StoreFollower.h"
#include "ui/TitleDialog.h"
#include "ui/WindowControls.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

QString MainWindow::textFor(TextKey key) const {
    if (!languageFile_)
        return {};
    return languageFile_->text(languageBox->currentText(), settings::catalogueKey(key));
}

void MainWindow::applyLanguageTexts() {
    qtTranslations_.use(languageBox->currentText());
    toolbar->applyLanguage();
    applyControlCaptions(*this, [this](TextKey key) { return textFor(key); });
    speeches->applyLanguage();
    titleDialog->okCaption = textFor(TextKey::Confirm);
    titleDialog->cancelCaption = textFor(TextKey::Cancel);
    follower_->applyVersionPattern();
}

void MainWindow::languageChanged() {
    applyLanguageTexts();
    searchPromptShown = true;
    settings::write(*settingsFile_, settings::SettingKey::Language, languageBox->currentText());
}

MessageButton MainWindow::askYesNo(const QString& Msg, const QString& Title, MessageKind DlgType,
                                   MessageButtons Buttons) {
    MessageRequest request;
    request.text = Msg;
    request.title = Title;
    request.kind = DlgType;
    request.buttons = Buttons;
    request.yesText = textFor(TextKey::Yes);
    request.noText = textFor(TextKey::No);
    return showMessageDialog(request);
}

QString MainWindow::messageTitle(MessageKind kind) const {
    static constexpr std::pair<MessageKind, TextKey> keys[] = {
        {MessageKind::Warning, TextKey::WarningTitle},
        {MessageKind::Information, TextKey::InformationTitle},
        {MessageKind::Error, TextKey::ErrorTitle},
        {MessageKind::Confirmation, TextKey::ConfirmationTitle}};
    for (const auto& [each, key] : keys) {
        if (each != kind)
            continue;
        // A catalogue made before these captions had keys keeps the dialogs' former captions.
        const QString text = textFor(key);
        return text.isEmpty() ? defaultCaption(kind) : text;
    }
    return defaultCaption(kind);
}

MessageButton MainWindow::showMessageDialog(MessageRequest request) {
    if (request.title.isEmpty())
        request.title = messageTitle(request.kind);
    return dialogs_.messageDialog(this, request);
}
