// Selecting, adding, deleting and renaming canned speeches, and the editor's reload key.
#include "ui/MainWindow.h"

#include "store/Names.h"
#include "store/Operations.h"
#include "ui/DeleteTexts.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"
#include "ui/TitleDialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

void MainWindow::selectSpeech(int k) {
    try {
        session_.saveBeforeLeaving();
    } catch (...) {
        // The list may already show the clicked entry; the editor still holds the old speech. Show
        // that one again, so that Ctrl+O, "+" and the menu act on the speech whose text is open.
        if (!session_.speech().isEmpty())
            speechList->setItemIndex(speechList->indexOfName(session_.speech()));
        throw;
    }

    speechList->setItemIndex(k);
    try {
        session_.openSpeech(speechList->item(k));
    } catch (...) {
        // Nothing is open now: the window shows no speech either.
        speechList->setItemIndex(-1);
        editor->clear();
        subcatBox->clear();
        disableSubcatControls();
        applyEnablingRule();
        throw;
    }
    refreshSubcats();
    editor->setEnabled(true);
    markupToolbar->setEnabled(true);
}

void MainWindow::applyEnablingRule() {
    const bool selected = speechList->itemIndex() != -1;
    editor->setEnabled(selected);
    markupToolbar->setEnabled(selected);
}

void MainWindow::speechListPressed(Qt::MouseButton button, QPoint position) {
    if (button == Qt::LeftButton) {
        if (subcatControlsEnabled())
            session_.saveSubcat(session_.speech(), session_.shownSubcat());
        return;
    }
    if (button != Qt::RightButton)
        return;
    const QModelIndex top = speechList->indexAt(QPoint(0, 0));
    const int k = (top.isValid() ? top.row() : 0) + position.y() / speechList->itemHeight();
    if (k >= 0 && k < speechList->count())
        selectSpeech(k);
    speechMenu->popup(speechList->viewport()->mapToGlobal(position));
}

void MainWindow::speechClicked(int row) {
    if (row < 0) {
        editor->setEnabled(false);
        markupToolbar->setEnabled(false);
        return;
    }
    selectSpeech(row);
}

void MainWindow::addSpeech() {
    if (subcatControlsEnabled())
        session_.saveSubcat(session_.speech(), session_.shownSubcat());
    // The sub-category list is emptied only once the new speech exists: left without it, the open
    // speech's edits would go to its text file, which its sub-categories hide, and be overwritten.
    if (forumBox->currentIndex() < 0) {
        showMessage(textFor(TextKey::ChooseForumFirst));
        return;
    }
    const std::optional<QString> answer = askTitle(QString(), TitleQuestion::NewSpeech);
    if (!answer)
        return;
    const QString name = *answer;
    if (speechList->indexOfIgnoreCase(name) >= 0)
        return;
    // The open speech is saved before anything is created: when that save fails, nothing is half done.
    if (!session_.speech().isEmpty())
        session_.saveText(session_.speech());
    const store::OpResult result = store::AddSpeech(session_.storeRoot(), session_.forum(), name);
    if (reportFailure(result, TextKey::CannotAdd))
        return;
    try {
        session_.loadText(name);
    } catch (...) {
        store::RemoveCreatedFile(session_.textFilePath(name));
        throw;
    }
    subcatBox->clear();
    disableSubcatControls();

    // The selection of the new entry, without the sub-category refresh: a new speech has none.
    const int k = speechList->add(name);
    speechList->setItemIndex(k);
    session_.setSpeech(name);
    editor->setEnabled(true);
    markupToolbar->setEnabled(true);
    editor->setFocus();
}

void MainWindow::deleteSpeech() {
    const int row = speechList->itemIndex();
    if (row < 0 || forumBox->currentIndex() < 0) {
        showMessage(textFor(TextKey::ChooseForumFirst));
        return;
    }
    if (askYesNo(deleteConfirmation(*this, TextKey::DeleteSpeechToTrashQuestion,
                                    textFor(TextKey::DeleteSpeechQuestion)),
                 QStringLiteral("Confirmation"), MessageKind::Confirmation,
                 YesButton | NoButtonId) != YesButton)
        return;
    const store::OpResult result =
        store::DeleteSpeechFiles(session_.storeRoot(), session_.forum(), speechList->item(row));
    if (!result.ok()) {
        showMessage(deleteFailure(*this, result));
        return;
    }
    speechList->removeAt(row);
    speechList->setItemIndex(-1);
    editor->clear();
    editor->setEnabled(false);
    subcatBox->clear();
    disableSubcatControls();
    session_.closeSpeech();
    // The unsaved text was dropped with the speech: the journal lets it go too.
    session_.forgetSavedTexts();
    updateJournal();
}

void MainWindow::renameSpeech() {
    const int row = speechList->itemIndex();
    if (row < 0 || forumBox->currentIndex() < 0)
        return;
    const QString oldName = speechList->item(row);
    const std::optional<QString> answer = askTitle(oldName, TitleQuestion::RenameSpeech);
    if (!answer)
        return;
    const QString name = *answer;
    if (!canTakeName(name))
        return;
    // The open text goes to disk first, so that the rename carries the latest edits along.
    session_.saveOpenText();
    const store::OpResult result =
        store::RenameSpeechFiles(session_.storeRoot(), session_.forum(), oldName, name);
    if (reportFailure(result, TextKey::CannotRename))
        return;
    session_.textFileMoved(oldName, name);
    speechList->removeAt(row);
    const int k = speechList->add(name);
    speechList->setItemIndex(k);
    if (!session_.speech().isEmpty())
        session_.setSpeech(speechList->item(k));
    // The sub-categories kept their names under the new speech name; the first one is shown.
    refreshSubcats();
    editor->setEnabled(true);
    markupToolbar->setEnabled(true);
}

void MainWindow::reloadEditor() {
    const int row = speechList->itemIndex();
    if (row < 0)
        return;
    if (subcatControlsEnabled())
        session_.loadSubcat(speechList->item(row), session_.shownSubcat());
    else
        session_.loadText(speechList->item(row));
}
