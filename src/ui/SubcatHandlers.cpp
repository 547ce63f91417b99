// The sub-category controls: switching, next, add, rename and delete. The session does the file work;
// the box shows the session's list and shown sub-category afterwards.
#include "ui/MainWindow.h"

#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"

#include <QPushButton>

// Rebuilds the box from the session's list rather than patching single rows, so adding, renaming
// and deleting can share it. The add button's state is not touched, because addSubcat() also
// serves a speech with no sub-category open.
void MainWindow::showSubcats() {
    subcatBox->clear();
    subcatBox->addItems(session_.subcats());
    const bool shown = session_.subcatOpen();
    if (shown)
        subcatBox->setCurrentIndex(
            subcatBox->findText(session_.shownSubcat(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    subcatBox->setEnabled(shown);
    nextSubcatButton->setEnabled(shown);
    deleteSubcatButton->setEnabled(shown);
    renameSubcatButton->setEnabled(shown);
}

// Moves only the selection and expects the box's rows to match the session already; a name that is
// not found gives -1, which clears the selection.
void MainWindow::showShownSubcat() {
    subcatBox->setCurrentIndex(
        subcatBox->findText(session_.shownSubcat(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Saves as the list opens, before a choice from it can replace the text in the editor.
void MainWindow::subcatBoxDroppedDown() {
    showOutcome(session_.saveShownSubcat());
}

// False when no sub-category is open or no row is given; otherwise the result is what
// showOutcome() returns.
bool MainWindow::subcatChosen(int row) {
    if (!session_.subcatOpen() || row < 0)
        return false;
    const session::Outcome outcome = session_.chooseSubcat(subcatBox->itemText(row));
    // When the chosen one cannot be read, the editor still holds the previous one: the box shows it.
    showShownSubcat();
    return showOutcome(outcome);
}

void MainWindow::showNextSubcat() {
    if (!session_.subcatOpen())
        return;
    // The session decides which one follows; the box's current row plays no part.
    const session::Outcome outcome = session_.showNextSubcat();
    showShownSubcat();
    showOutcome(outcome);
}

void MainWindow::addSubcat() {
    if (session_.speech().isEmpty() || speechList->count() == 0)
        return;
    session::Outcome outcome;
    // With no forum selected the list is only refreshed and nothing is created.
    if (!session_.subcatOpen()) {
        // The first "+": the speech's current text becomes its first sub-category, named like it.
        outcome = forumBox->currentIndex() >= 0 ? session_.addFirstSubcat() : session_.refreshSubcats();
    } else {
        // Saving comes before the question, so a save that stops the flow leaves no title asked
        // for in vain.
        if (!showOutcome(session_.saveShownSubcat()) || forumBox->currentIndex() < 0)
            return;
        const std::optional<QString> name = askTitle(QString(), TitleQuestion::NewSubcat);
        if (!name)
            return;
        outcome = session_.addSubcat(*name);
    }
    showSubcatsAfter(outcome);
}

// The box is rebuilt even after a failure, but it takes the focus and opens its list only when
// showOutcome() returns true.
void MainWindow::showSubcatsAfter(const session::Outcome& outcome) {
    showSubcats();
    if (!showOutcome(outcome))
        return;
    subcatBox->setFocus();
    subcatBox->dropDown();
}

void MainWindow::renameSubcat() {
    if (!session_.subcatOpen() || forumBox->currentIndex() < 0)
        return;
    // Without an answer the session is not called and the box stays as it is.
    const std::optional<QString> name = askTitle(session_.shownSubcat(), TitleQuestion::RenameSubcat);
    if (name)
        showSubcatsAfter(session_.renameSubcat(*name));
}

void MainWindow::deleteSubcat() {
    if (!session_.subcatOpen())
        return;
    MessageRequest request;
    request.text =
        namedQuestion(TextKey::DeleteSubcategoryNamedQuestion, {session_.shownSubcat(), session_.speech()},
                      TextKey::DeleteSubcategoryToTrashQuestion, QStringLiteral("Confirmation"));
    request.kind = MessageKind::Warning;
    request.buttons = OkButton | CancelButton;
    if (showMessageDialog(request) != OkButton)
        return;
    const session::Outcome outcome = session_.deleteSubcat();
    // The box is rebuilt before the outcome is told, so it already shows the session's state when
    // a message appears.
    showSubcats();
    showOutcome(outcome);
}
