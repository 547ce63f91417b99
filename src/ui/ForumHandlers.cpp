// Picking, adding, renaming and deleting forums.
#include "ui/MainWindow.h"

#include "settings/SettingsFile.h"
#include "settings/Startup.h"
#include "store/Names.h"
#include "store/Operations.h"
#include "store/Scan.h"
#include "ui/DeleteTexts.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"
#include "ui/TitleDialog.h"
#include "ui/TrimWorkingSet.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

void MainWindow::forumChanged() {
    if (forumBox->currentText().isEmpty()) {
        markupToolbar->setEnabled(false);
        TrimWorkingSet();
        return;
    }
    try {
        session_.saveOpenText();
    } catch (...) {
        // The old forum's speech stays open; the box shows that forum again so that what it shows and
        // where the next save goes agree.
        forumBox->setCurrentIndex(forumBox->indexOfName(session_.forum()));
        throw;
    }
    session_.closeSpeech();
    subcatBox->clear();
    disableSubcatControls();
    editor->clear();
    speechList->clear();
    // Nothing is open: text typed now would belong to no speech.
    editor->setEnabled(false);
    session_.setForum(forumBox->currentText());
    markupToolbar->setEnabled(true);
    store::RemoveSaveLeftovers(session_.storeRoot(), session_.forum());
    speechList->addAll(store::ListSpeechNames(session_.storeRoot() + session_.forum(), false));
    TrimWorkingSet();
    // Remembering the forum comes last: a read-only or full configuration.ini must not keep its
    // speeches from being listed. Told once, as for the other settings writes.
    try {
        settingsFile_->writeString(QString::fromLatin1(settings::keys::LastForum), session_.forum());
    } catch (const settings::SettingsWriteError& error) {
        if (!settingsWriteReported_)
            showMessage(error.message());
        settingsWriteReported_ = true;
    }
}

void MainWindow::addForum() {
    if (const std::optional<QString> answer = askTitle(QString(), TitleQuestion::NewForum)) {
        const QString name = *answer;
        // An empty store root (its setting could not be written at start-up) would put the forum in
        // whatever the current folder is.
        if (session_.storeRoot().isEmpty() || forumBox->indexOfIgnoreCase(name) >= 0) {
            showMessage(textFor(TextKey::CannotAdd));
        } else {
            const store::OpResult result = store::AddForum(session_.storeRoot(), name);
            switch (result.outcome) {
            case store::Outcome::Done:
                forumBox->addSorted(name);
                break;
            case store::Outcome::SystemError:
                showMessage(QStringLiteral("Erreur") + QString::number(result.systemError));
                break;
            default:
                showMessage(outcomeMessage(result));
                break;
            }
        }
    }
    // The user picks the new forum from the list.
    forumBox->setFocus();
    forumBox->dropDown();
}

void MainWindow::renameForum() {
    // The forum shown is the one whose speeches are listed; a look-alike in another letter case is not it.
    if (forumBox->currentText().isEmpty() || forumBox->currentText() != session_.forum())
        return;
    const std::optional<QString> answer = askTitle(forumBox->currentText(), TitleQuestion::RenameForum);
    if (!answer)
        return;
    const QString name = *answer;
    if (!canTakeName(name))
        return;
    const store::OpResult result = store::RenameForum(session_.storeRoot(), session_.forum(), name);
    if (reportFailure(result, TextKey::CannotRename))
        return;
    forumBox->removeItem(forumBox->currentIndex());
    forumBox->addSorted(name);
    forumBox->setCurrentIndex(forumBox->indexOfName(name));
    session_.setForum(name);
    settingsFile_->writeString(QString::fromLatin1(settings::keys::LastForum), name);
}

void MainWindow::deleteForum() {
    if (forumBox->currentText().isEmpty() || forumBox->currentText() != session_.forum())
        return;
    if (askYesNo(deleteConfirmation(*this, TextKey::DeleteForumToTrashQuestion,
                                    textFor(TextKey::DeleteForumQuestion)),
                 QStringLiteral("Confirmation"), MessageKind::Confirmation,
                 YesButton | NoButtonId) != YesButton)
        return;
    // The entry shown, exactly: "Aide" and "aide" can both exist on this system.
    const int row = forumBox->currentIndex();
    const QString name = forumBox->itemText(row);
    const store::OpResult result = store::DeleteForum(session_.storeRoot(), name);
    if (!result.ok()) {
        showMessage(deleteFailure(*this, result));
        return;
    }
    forumBox->removeItem(row);
    forumBox->setCurrentIndex(-1);
    editor->clear();
    editor->setEnabled(false);
    speechList->clear();
    session_.closeSpeech();
    subcatBox->clear();
    disableSubcatControls();
    markupToolbar->setEnabled(false);
}

bool MainWindow::canTakeName(const QString& name) {
    if (!store::HasForbiddenChars(name))
        return true;
    showMessage(textFor(TextKey::ForbiddenCharacters));
    return false;
}
