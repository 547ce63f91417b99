// The sub-category controls: switching, next, add, rename and delete.
#include "ui/MainWindow.h"

#include "store/Names.h"
#include "store/Operations.h"
#include "ui/DeleteTexts.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"
#include "ui/TitleDialog.h"

#include <QLineEdit>
#include <QPushButton>

void MainWindow::subcatBoxDroppedDown() {
    if (!subcatControlsEnabled())
        return;
    session_.saveSubcat(session_.speech(), session_.shownSubcat());
}

void MainWindow::subcatChosen(int row) {
    if (!subcatControlsEnabled() || row < 0)
        return;
    const QString previous = session_.shownSubcat();
    const QString chosen = subcatBox->itemText(row);
    try {
        // A change made with the keyboard while the list is closed did not save at a drop-down.
        if (!previous.isEmpty() && previous != chosen)
            session_.saveSubcat(session_.speech(), previous);
        session_.loadSubcat(session_.speech(), chosen);
    } catch (...) {
        // The editor still holds the previous sub-category: show that one again.
        subcatBox->setCurrentIndex(subcatBox->findText(previous, Qt::MatchExactly | Qt::MatchCaseSensitive));
        throw;
    }
    session_.saveSubcat(session_.speech(), chosen);
}

void MainWindow::showNextSubcat() {
    if (!subcatControlsEnabled())
        return;
    session_.saveSubcat(session_.speech(), session_.shownSubcat());
    const int current = subcatBox->currentIndex();
    const int next = current + 1 >= subcatBox->count() ? 0 : current + 1;
    subcatBox->setCurrentIndex(next);
    try {
        session_.loadSubcat(session_.speech(), subcatBox->itemText(next));
    } catch (...) {
        subcatBox->setCurrentIndex(current);
        throw;
    }
}

void MainWindow::addSubcat() {
    if (session_.speech().isEmpty() || speechList->count() == 0)
        return;
    const QString speech = session_.speech();

    if (!subcatControlsEnabled()) {
        // The first "+": the speech's current text becomes its first sub-category, named like it.
        if (forumBox->currentIndex() >= 0) {
            const store::OpResult result =
                store::AddSubcat(session_.storeRoot(), session_.forum(), speech, speech);
            if (!result.ok()) {
                showMessage(outcomeMessage(result));
                return;
            }
            try {
                session_.saveSubcat(speech, speech);
            } catch (...) {
                // Left empty, the new sub-category would be shown at the next visit of the speech and
                // its empty text saved over the speech's own.
                store::RemoveCreatedFile(session_.subcatFilePath(speech, speech));
                throw;
            }
        }
        refreshSubcats();
        if (subcatControlsEnabled())
            session_.loadSubcat(speech, session_.shownSubcat());
        subcatBox->setFocus();
        subcatBox->dropDown();
        return;
    }

    session_.saveSubcat(speech, session_.shownSubcat());
    if (forumBox->currentIndex() < 0)
        return;
    const std::optional<QString> answer = askTitle(QString(), TitleQuestion::NewSubcat);
    if (!answer)
        return;
    const QString name = *answer;
    const QString nameTaken = textFor(TextKey::NameTaken);
    for (const QString& entry : speechList->items()) {
        if (entry == name)
            showMessage(nameTaken);
    }
    // A sub-category may not bear the name of a speech of the forum.
    if (speechList->indexOfIgnoreCase(name) >= 0)
        return;
    if (subcatBox->indexOfIgnoreCase(name) >= 0) {
        showMessage(nameTaken);
        return;
    }
    if (store::HasForbiddenChars(name)) {
        showMessage(textFor(TextKey::ForbiddenCharacters));
    } else {
        const store::OpResult result = store::AddSubcat(session_.storeRoot(), session_.forum(), speech, name);
        if (!result.ok()) {
            showMessage(outcomeMessage(result));
            return;
        }
    }
    refreshSubcats();
    if (subcatControlsEnabled())
        session_.loadSubcat(speech, session_.shownSubcat());
    subcatBox->setFocus();
    subcatBox->dropDown();
}

void MainWindow::renameSubcat() {
    if (!subcatControlsEnabled())
        return;
    const QString speech = session_.speech();
    const QString oldSub = session_.shownSubcat();
    if (forumBox->currentIndex() < 0)
        return;
    const std::optional<QString> answer = askTitle(oldSub, TitleQuestion::RenameSubcat);
    if (!answer)
        return;
    const QString name = *answer;
    const QString nameTaken = textFor(TextKey::NameTaken);
    bool takenShown = false;
    for (int row = 0; row < subcatBox->count(); ++row) {
        if (subcatBox->itemText(row) == name) {
            showMessage(nameTaken);
            takenShown = true;
        }
    }
    if (speechList->indexOfIgnoreCase(name) >= 0)
        return;
    if (store::HasForbiddenChars(name)) {
        showMessage(textFor(TextKey::ForbiddenCharacters));
    } else {
        // A failed save stops here with its own message, which says why; nothing has moved.
        session_.saveSubcat(speech, oldSub);
        const store::OpResult result =
            store::RenameSubcat(session_.storeRoot(), session_.forum(), speech, oldSub, name);
        if (result.outcome == store::Outcome::NameTaken) {
            if (!takenShown)
                showMessage(nameTaken);
        } else if (!result.ok()) {
            showMessage(outcomeMessage(result));
        }
    }
    refreshSubcats();
    subcatBox->setFocus();
    subcatBox->dropDown();
}

void MainWindow::deleteSubcat() {
    if (!subcatControlsEnabled())
        return;
    MessageRequest request;
    request.text =
        deleteConfirmation(*this, TextKey::DeleteSubcategoryToTrashQuestion, QStringLiteral("Confirmation"));
    request.kind = MessageKind::Warning;
    request.buttons = OkButton | CancelButton;
    if (dialogs_.messageDialog(this, request) != OkButton)
        return;
    const store::OpResult result = store::DeleteSubcat(session_.storeRoot(), session_.forum(),
                                                       session_.speech(), session_.shownSubcat());
    if (!result.ok())
        showMessage(deleteFailure(*this, result));
    refreshSubcats();
}
