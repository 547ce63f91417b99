// Picking, adding, renaming and deleting forums. The session does the file work; the boxes and lists
// change only after it succeeded.
#include "ui/MainWindow.h"

#include "ui/SubcatBar.h"

#include "ui/MarkupToolbar.h"

#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"
#include "store/FileError.h"
#include "ui/DropDownCombo.h"
#include "ui/FailureText.h"
#include "ui/SpeechList.h"
#include "ui/TrimWorkingSet.h"

#include <QGroupBox>
#include <QPlainTextEdit>

bool MainWindow::forumChanged() {
    if (forumBox->currentText().isEmpty()) {
        toolbar->setEnabled(false);
        TrimWorkingSet();
        return false;
    }
    store::ForumListing listing;
    const session::Outcome outcome = session_.openForum(forumBox->currentText(), &listing);
    if (!outcome.ok()) {
        // The old forum's speech stays open; the box shows that forum again so that what it shows and
        // where the next save goes agree.
        forumBox->setCurrentIndex(forumBox->indexOfName(session_.forum()));
        return showOutcome(outcome);
    }
    subcats->show();
    editor->clear();
    // Nothing is open: text typed now would belong to no speech.
    editor->setEnabled(false);
    toolbar->setEnabled(true);
    showForumListing(std::move(listing));
    TrimWorkingSet();
    // Remembering the forum comes last: a read-only or full configuration.ini must not keep its
    // speeches from being listed.
    rememberForum();
    return true;
}

void MainWindow::rememberForum() {
    // Told once, as for the other settings writes.
    try {
        settings::write(*settingsFile_, settings::SettingKey::LastForum, session_.forum());
    } catch (const store::FileError& error) {
        if (!settingsWriteReported_)
            showMessage(failureSentence(error.status()));
        settingsWriteReported_ = true;
    }
}

void MainWindow::addForum() {
    const std::optional<QString> name = askTitle(QString(), TitleQuestion::NewForum);
    if (!name || !showOutcome(session_.addForum(*name)))
        return;
    // The new forum is picked and open (the open text saved first, as for any pick), ready for its
    // first speech; the list's hint says how to add one.
    forumBox->addSorted(*name);
    forumBox->setCurrentIndex(forumBox->indexOfName(*name));
    if (forumChanged())
        speechList->setFocus();
}

void MainWindow::renameForum() {
    // The forum shown is the one whose speeches are listed; a look-alike in another letter case is not it.
    if (forumBox->currentText().isEmpty() || forumBox->currentText() != session_.forum())
        return;
    const std::optional<QString> name = askTitle(forumBox->currentText(), TitleQuestion::RenameForum);
    if (!name)
        return;
    releaseForumWatch();
    if (!showOutcome(session_.renameForum(*name)))
        return;
    forumBox->removeItem(forumBox->currentIndex());
    forumBox->addSorted(*name);
    forumBox->setCurrentIndex(forumBox->indexOfName(*name));
    settings::write(*settingsFile_, settings::SettingKey::LastForum, *name);
}

void MainWindow::deleteForum() {
    if (forumBox->currentText().isEmpty() || forumBox->currentText() != session_.forum())
        return;
    // The entry shown, exactly: "Aide" and "aide" can both exist on this system.
    const int row = forumBox->currentIndex();
    const QString name = forumBox->itemText(row);
    const qsizetype texts = session_.speeches(name).size();
    const QString question =
        namedQuestion(texts == 1 ? TextKey::DeleteForumOneTextQuestion : TextKey::DeleteForumNamedQuestion,
                      {name, QString::number(texts)}, TextKey::DeleteForumToTrashQuestion,
                      textFor(TextKey::DeleteForumQuestion));
    if (askYesNo(question, messageTitle(MessageKind::Confirmation), MessageKind::Confirmation,
                 YesButton | NoButtonId) != YesButton)
        return;
    releaseForumWatch();
    if (!showOutcome(session_.deleteForum(name)))
        return;
    forumBox->removeItem(row);
    forumBox->setCurrentIndex(-1);
    editor->clear();
    editor->setEnabled(false);
    speechList->clear();
    subcats->show();
    toolbar->setEnabled(false);
}
