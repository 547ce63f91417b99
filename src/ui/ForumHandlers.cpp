// Picking, adding, renaming and deleting forums.
#include "ui/MainWindow.h"

#include "settings/SettingsFile.h"
#include "settings/Startup.h"
#include "store/Names.h"
#include "store/Operations.h"
#include "store/Scan.h"
#include "ui/CannedList.h"
#include "ui/DeleteTexts.h"
#include "ui/DropDownCombo.h"
#include "ui/TitleDialog.h"
#include "ui/TrimWorkingSet.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

void TForm1::ForumChange() {
    if (Forum->currentText().isEmpty()) {
        BBCode->setEnabled(false);
        TrimWorkingSet();
        return;
    }
    try {
        SaveCurrentText();
    } catch (...) {
        // The old forum's speech stays open; the box shows that forum again so that what it shows and
        // where the next save goes agree.
        Forum->setCurrentIndex(Forum->indexOfName(CurrentForum));
        throw;
    }
    CurrentCanned.clear();
    SubcatList->clear();
    DisableSubcatControls();
    Canned2->clear();
    Canned->clear();
    // Nothing is open: text typed now would belong to no speech.
    Canned2->setEnabled(false);
    CurrentForum = Forum->currentText();
    BBCode->setEnabled(true);
    store::RemoveSaveLeftovers(StoreRoot, CurrentForum);
    Canned->addAll(store::Scan(StoreRoot + CurrentForum, false));
    TrimWorkingSet();
    // Remembering the forum comes last: a read-only or full configuration.ini must not keep its
    // speeches from being listed. Told once, as for the other settings writes.
    try {
        settingsFile_->writeString(QString::fromLatin1(settings::keys::Langue), CurrentForum);
    } catch (const settings::SettingsWriteError& error) {
        if (!settingsWriteReported_)
            ShowMessage(error.message());
        settingsWriteReported_ = true;
    }
}

void TForm1::Ajouter2Click() {
    if (const std::optional<QString> answer = askTitle(QString(), LanguageText(TextKey::NewNameTitle))) {
        const QString name = *answer;
        // An empty store root (its setting could not be written at start-up) would put the forum in
        // whatever the current folder is.
        if (StoreRoot.isEmpty() || Forum->indexOfIgnoreCase(name) >= 0) {
            ShowMessage(LanguageText(TextKey::CannotAdd));
        } else {
            const store::OpResult result = store::AddForum(StoreRoot, name);
            switch (result.outcome) {
            case store::Outcome::Done:
                Forum->addSorted(name);
                break;
            case store::Outcome::SystemError:
                ShowMessage(QStringLiteral("Erreur") + QString::number(result.systemError));
                break;
            default:
                ShowMessage(outcomeMessage(result));
                break;
            }
        }
    }
    // The user picks the new forum from the list.
    Forum->setFocus();
    Forum->dropDown();
}

void TForm1::Modifier2Click() {
    // The forum shown is the one whose speeches are listed; a look-alike in another letter case is not it.
    if (Forum->currentText().isEmpty() || Forum->currentText() != CurrentForum)
        return;
    const std::optional<QString> answer = askTitle(Forum->currentText(), LanguageText(TextKey::RenameTitle));
    if (!answer)
        return;
    const QString name = *answer;
    if (!canTakeName(name))
        return;
    const store::OpResult result = store::RenameForum(StoreRoot, CurrentForum, name);
    if (reportFailure(result, TextKey::CannotRename))
        return;
    Forum->removeItem(Forum->currentIndex());
    Forum->addSorted(name);
    Forum->setCurrentIndex(Forum->indexOfName(name));
    CurrentForum = name;
    settingsFile_->writeString(QString::fromLatin1(settings::keys::Langue), name);
}

void TForm1::Supprimer2Click() {
    if (Forum->currentText().isEmpty() || Forum->currentText() != CurrentForum)
        return;
    if (MessageDlgF(deleteConfirmation(*this, TextKey::DeleteForumToTrashQuestion,
                                       LanguageText(TextKey::DeleteForumQuestion)),
                    QStringLiteral("Confirmation"), MessageKind::Confirmation,
                    YesButton | NoButtonId) != YesButton)
        return;
    // The entry shown, exactly: "Aide" and "aide" can both exist on this system.
    const int row = Forum->currentIndex();
    const QString name = Forum->itemText(row);
    const store::OpResult result = store::DeleteForum(StoreRoot, name);
    if (!result.ok()) {
        ShowMessage(deleteFailure(*this, result));
        return;
    }
    Forum->removeItem(row);
    Forum->setCurrentIndex(-1);
    Canned2->clear();
    Canned2->setEnabled(false);
    Canned->clear();
    CurrentCanned.clear();
    SubcatList->clear();
    DisableSubcatControls();
    BBCode->setEnabled(false);
}

bool TForm1::canTakeName(const QString& name) {
    if (!store::HasForbiddenChars(name))
        return true;
    ShowMessage(LanguageText(TextKey::ForbiddenCharacters));
    return false;
}
