// Selecting, adding, deleting and renaming canned speeches, and the editor's reload key. The session
// does the file work; the list and the editor change only after it succeeded.
#include "ui/MainWindow.h"

#include "store/StoreWatcher.h"
#include "ui/DropDownCombo.h"
#include "ui/MarkupToolbar.h"
#include "ui/SpeechList.h"
#include "ui/SubcatBar.h"

#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>

bool MainWindow::selectSpeech(int k) {
    const session::Outcome outcome = session_.selectSpeech(speechList->item(k));
    // A failed save keeps the previous speech open: the list shows it again, so that Ctrl+O, "+" and
    // the menu act on the speech whose text is open. A failed load leaves nothing open or shown.
    if (session_.speech().isEmpty())
        editor->clear();
    showOpenSpeech();
    return showOutcome(outcome);
}

void MainWindow::showOpenSpeech() {
    speechList->setItemIndex(session_.speech().isEmpty() ? -1 : speechList->indexOfName(session_.speech()));
    subcats->show();
    applyEnablingRule();
}

void MainWindow::applyEnablingRule() {
    const bool selected = speechList->itemIndex() != -1;
    editor->setEnabled(selected);
    toolbar->setEnabled(selected);
}

void MainWindow::speechListPressed(Qt::MouseButton button, QPoint position) {
    if (button == Qt::LeftButton) {
        showOutcome(session_.saveShownSubcat());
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
        toolbar->setEnabled(false);
        return;
    }
    selectSpeech(row);
}

void MainWindow::addSpeech() {
    // The sub-category list is emptied only once the new speech exists: left without it, the open
    // speech's edits would go to its text file, which its sub-categories hide, and be overwritten.
    if (!showOutcome(session_.saveShownSubcat()))
        return;
    if (forumBox->currentIndex() < 0) {
        showMessage(textFor(TextKey::ChooseForumFirst));
        return;
    }
    const std::optional<QString> name = askTitle(QString(), TitleQuestion::NewSpeech);
    // The watcher's listing of the forum stands for the folder: a forum of a million files is not read.
    const store::ForumFileNames* listed =
        watcher_ ? watcher_->filesOf(session_.storeRoot(), session_.forum()) : nullptr;
    if (!name || !showOutcome(session_.addSpeech(*name, listed)))
        return;
    if (watcher_)
        watcher_->fileCreated(*name + QStringLiteral(".txt"));
    // The new entry is selected without listing sub-categories: a new speech has none.
    speechList->setItemIndex(speechList->add(*name));
    subcats->show();
    applyEnablingRule();
    editor->setFocus();
}

// The entry the list's menu acts on; nothing, after telling the user what to choose, when none.
std::optional<int> MainWindow::speechForMenu() {
    const int row = speechList->itemIndex();
    if (forumBox->currentIndex() < 0)
        showMessage(textFor(TextKey::ChooseForumFirst));
    else if (row < 0)
        showMessage(textFor(TextKey::ChooseSpeechFirst));
    else
        return row;
    return std::nullopt;
}

void MainWindow::deleteSpeech() {
    const std::optional<int> row = speechForMenu();
    if (!row)
        return;
    const QString name = speechList->item(*row);
    const QString question =
        namedQuestion(TextKey::DeleteSpeechNamedQuestion, {name}, TextKey::DeleteSpeechToTrashQuestion,
                      textFor(TextKey::DeleteSpeechQuestion));
    if (askYesNo(question, messageTitle(MessageKind::Confirmation), MessageKind::Confirmation,
                 YesButton | NoButtonId) != YesButton ||
        !showDeleteOutcome(session_.deleteSpeech(name),
                           [&] { return session_.deleteSpeech(name, store::DeleteMode::ForGood); }))
        return;
    speechList->removeAt(*row);
    speechList->setItemIndex(-1);
    editor->clear();
    // The toolbar keeps its state.
    editor->setEnabled(false);
    subcats->show();
    // The unsaved text was dropped with the speech: the journal lets it go too.
    updateJournal();
}

void MainWindow::renameSpeech() {
    const std::optional<int> row = speechForMenu();
    if (!row)
        return;
    const QString oldName = speechList->item(*row);
    const std::optional<QString> name = askTitle(oldName, TitleQuestion::RenameSpeech);
    if (!name)
        return;
    const session::Outcome outcome = session_.renameSpeech(oldName, *name);
    if (outcome.ok()) {
        speechList->removeAt(*row);
        speechList->setItemIndex(speechList->add(*name));
        subcats->show();
        applyEnablingRule();
    }
    showOutcome(outcome);
}

void MainWindow::openSpeechMenu() {
    const int row = speechList->itemIndex();
    const QPoint at = row >= 0 ? speechList->rowRect(row).bottomLeft() : QPoint(0, 0);
    speechMenu->popup(speechList->viewport()->mapToGlobal(at));
}

void MainWindow::saveNow() {
    if (showOutcome(session_.save()))
        updateJournal();
}

void MainWindow::reloadEditor() {
    if (speechList->itemIndex() >= 0)
        showOutcome(session_.reload());
}
