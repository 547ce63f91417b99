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
    saveEditorTo(currentSpeech, shownSubcat());
}

void MainWindow::subcatChosen(int row) {
    if (!subcatControlsEnabled() || row < 0)
        return;
    const QString previous = shownSubcat();
    const QString chosen = subcatBox->itemText(row);
    try {
        // A change made with the keyboard while the list is closed did not save at a drop-down.
        if (!previous.isEmpty() && previous != chosen)
            saveEditorTo(currentSpeech, previous);
        loadEditorFrom(currentSpeech, chosen);
    } catch (...) {
        // The editor still holds the previous sub-category: show that one again.
        subcatBox->setCurrentIndex(subcatBox->findText(previous, Qt::MatchExactly | Qt::MatchCaseSensitive));
        throw;
    }
    saveEditorTo(currentSpeech, chosen);
}

void MainWindow::showNextSubcat() {
    if (!subcatControlsEnabled())
        return;
    saveEditorTo(currentSpeech, shownSubcat());
    const int current = subcatBox->currentIndex();
    const int next = current + 1 >= subcatBox->count() ? 0 : current + 1;
    subcatBox->setCurrentIndex(next);
    try {
        loadEditorFrom(currentSpeech, subcatBox->itemText(next));
    } catch (...) {
        subcatBox->setCurrentIndex(current);
        throw;
    }
}

void MainWindow::addSubcat() {
    if (currentSpeech.isEmpty() || speechList->count() == 0)
        return;
    const QString speech = currentSpeech;

    if (!subcatControlsEnabled()) {
        // The first "+": the speech's current text becomes its first sub-category, named like it.
        if (forumBox->currentIndex() >= 0) {
            const store::OpResult result = store::AddSubcat(storeRoot, currentForum, speech, speech);
            if (!result.ok()) {
                showMessage(outcomeMessage(result));
                return;
            }
            try {
                saveEditorTo(speech, speech);
            } catch (...) {
                // Left empty, the new sub-category would be shown at the next visit of the speech and
                // its empty text saved over the speech's own.
                store::RemoveCreatedFile(subcatFilePath(speech, speech));
                throw;
            }
        }
        refreshSubcats();
        if (subcatControlsEnabled())
            loadEditorFrom(speech, shownSubcat());
        subcatBox->setFocus();
        subcatBox->dropDown();
        return;
    }

    saveEditorTo(speech, shownSubcat());
    if (forumBox->currentIndex() < 0)
        return;
    const std::optional<QString> answer = askTitle(QString(), textFor(TextKey::NewNameTitle));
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
        const store::OpResult result = store::AddSubcat(storeRoot, currentForum, speech, name);
        if (!result.ok()) {
            showMessage(outcomeMessage(result));
            return;
        }
    }
    refreshSubcats();
    if (subcatControlsEnabled())
        loadEditorFrom(speech, shownSubcat());
    subcatBox->setFocus();
    subcatBox->dropDown();
}

void MainWindow::renameSubcat() {
    if (!subcatControlsEnabled())
        return;
    const QString speech = currentSpeech;
    const QString oldSub = shownSubcat();
    if (forumBox->currentIndex() < 0)
        return;
    const std::optional<QString> answer = askTitle(oldSub, textFor(TextKey::RenameTitle));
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
        saveEditorTo(speech, oldSub);
        const store::OpResult result = store::RenameSubcat(storeRoot, currentForum, speech, oldSub, name);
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
    const store::OpResult result = store::DeleteSubcat(storeRoot, currentForum, currentSpeech, shownSubcat());
    if (!result.ok())
        showMessage(deleteFailure(*this, result));
    refreshSubcats();
}
