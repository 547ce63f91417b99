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
#include "ui/WindowHost.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// The language is read from the box itself, so the box must already show the new choice when this
// runs. The captions are copied into the controls and the title dialog, which is why each change
// of language has to come through here.
void MainWindow::applyLanguageTexts() {
    qtTranslations_.use(languageBox->currentText());
    toolbar->applyLanguage();
    applyControlCaptions(*this, [this](TextKey key) { return host_->textFor(key); });
    speeches->applyLanguage();
    titleDialog->okCaption = host_->textFor(TextKey::Confirm);
    titleDialog->cancelCaption = host_->textFor(TextKey::Cancel);
    follower_->applyVersionPattern();
}

void MainWindow::languageChanged() {
    applyLanguageTexts();
    searchPromptShown = true;
    // Written last: the window already shows the new language if the setting cannot be stored.
    host_->writeSetting(settings::SettingKey::Language, languageBox->currentText());
}
