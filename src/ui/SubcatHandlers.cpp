// The sub-category controls: switching, next, add, rename and delete.
#include "ui/MainWindow.h"

#include "store/Names.h"
#include "store/Operations.h"
#include "ui/CannedList.h"
#include "ui/DeleteTexts.h"
#include "ui/DropDownCombo.h"
#include "ui/OutcomeMessages.h"
#include "ui/TitleDialog.h"

#include <QLineEdit>
#include <QPushButton>

void TForm1::SubcatListDropDown() {
    if (!subcatControlsEnabled())
        return;
    SaveEditorTo(CurrentCanned, shownSubcat());
}

void TForm1::SubcatListChange(int row) {
    if (!subcatControlsEnabled() || row < 0)
        return;
    const QString previous = shownSubcat();
    const QString chosen = SubcatList->itemText(row);
    try {
        // A change made with the keyboard while the list is closed did not save at a drop-down.
        if (!previous.isEmpty() && previous != chosen)
            SaveEditorTo(CurrentCanned, previous);
        LoadEditorFrom(CurrentCanned, chosen);
    } catch (...) {
        // The editor still holds the previous sub-category: show that one again.
        SubcatList->setCurrentIndex(
            SubcatList->findText(previous, Qt::MatchExactly | Qt::MatchCaseSensitive));
        throw;
    }
    SaveEditorTo(CurrentCanned, chosen);
}

void TForm1::subcatincClick() {
    if (!subcatControlsEnabled())
        return;
    SaveEditorTo(CurrentCanned, shownSubcat());
    const int current = SubcatList->currentIndex();
    const int next = current + 1 >= SubcatList->count() ? 0 : current + 1;
    SubcatList->setCurrentIndex(next);
    try {
        LoadEditorFrom(CurrentCanned, SubcatList->itemText(next));
    } catch (...) {
        SubcatList->setCurrentIndex(current);
        throw;
    }
}

void TForm1::Button3Click() {
    if (CurrentCanned.isEmpty() || Canned->count() == 0)
        return;
    const QString speech = CurrentCanned;

    if (!subcatControlsEnabled()) {
        // The first "+": the speech's current text becomes its first sub-category, named like it.
        if (Forum->currentIndex() >= 0) {
            const store::OpResult result = store::AddSubcat(StoreRoot, CurrentForum, speech, speech);
            if (!result.ok()) {
                ShowMessage(LanguageText(CatalogueKeyOf(result.outcome)));
                return;
            }
            try {
                SaveEditorTo(speech, speech);
            } catch (...) {
                // Left empty, the new sub-category would be shown at the next visit of the speech and
                // its empty text saved over the speech's own.
                store::RemoveCreatedFile(subcatFilePath(speech, speech));
                throw;
            }
        }
        RefreshSubcats();
        if (subcatControlsEnabled())
            LoadEditorFrom(speech, shownSubcat());
        SubcatList->setFocus();
        SubcatList->dropDown();
        return;
    }

    SaveEditorTo(speech, shownSubcat());
    if (Forum->currentIndex() < 0)
        return;
    const std::optional<QString> answer = askTitle(QString(), LanguageText(QStringLiteral("NewC")));
    if (!answer)
        return;
    const QString name = *answer;
    const QString nameTaken = LanguageText(QStringLiteral("NomPris"));
    for (const QString& entry : Canned->items()) {
        if (entry == name)
            ShowMessage(nameTaken);
    }
    // A sub-category may not bear the name of a speech of the forum.
    if (Canned->indexOfIgnoreCase(name) >= 0)
        return;
    if (SubcatList->indexOfIgnoreCase(name) >= 0) {
        ShowMessage(nameTaken);
        return;
    }
    if (store::HasForbiddenChars(name)) {
        ShowMessage(LanguageText(QStringLiteral("CaractèresInterdits")));
    } else {
        const store::OpResult result = store::AddSubcat(StoreRoot, CurrentForum, speech, name);
        if (!result.ok()) {
            ShowMessage(LanguageText(CatalogueKeyOf(result.outcome)));
            return;
        }
    }
    RefreshSubcats();
    if (subcatControlsEnabled())
        LoadEditorFrom(speech, shownSubcat());
    SubcatList->setFocus();
    SubcatList->dropDown();
}

void TForm1::Button4Click() {
    if (!subcatControlsEnabled())
        return;
    const QString speech = CurrentCanned;
    const QString oldSub = shownSubcat();
    if (Forum->currentIndex() < 0)
        return;
    const std::optional<QString> answer = askTitle(oldSub, LanguageText(QStringLiteral("RenC")));
    if (!answer)
        return;
    const QString name = *answer;
    const QString nameTaken = LanguageText(QStringLiteral("NomPris"));
    bool takenShown = false;
    for (int row = 0; row < SubcatList->count(); ++row) {
        if (SubcatList->itemText(row) == name) {
            ShowMessage(nameTaken);
            takenShown = true;
        }
    }
    if (Canned->indexOfIgnoreCase(name) >= 0)
        return;
    if (store::HasForbiddenChars(name)) {
        ShowMessage(LanguageText(QStringLiteral("CaractèresInterdits")));
    } else {
        // A failed save stops here with its own message, which says why; nothing has moved.
        SaveEditorTo(speech, oldSub);
        const store::OpResult result = store::RenameSubcat(StoreRoot, CurrentForum, speech, oldSub, name);
        if (result.outcome == store::Outcome::NameTaken) {
            if (!takenShown)
                ShowMessage(nameTaken);
        } else if (!result.ok()) {
            ShowMessage(LanguageText(CatalogueKeyOf(result.outcome)));
        }
    }
    RefreshSubcats();
    SubcatList->setFocus();
    SubcatList->dropDown();
}

void TForm1::Button2Click() {
    if (!subcatControlsEnabled())
        return;
    MessageRequest request;
    request.text = deleteConfirmation(*this, "SupprimerSousCatCorbeille", QStringLiteral("Confirmation"));
    request.kind = MessageKind::Warning;
    request.buttons = OkButton | CancelButton;
    if (dialogs_.messageDialog(this, request) != OkButton)
        return;
    const store::OpResult result = store::DeleteSubcat(StoreRoot, CurrentForum, CurrentCanned, shownSubcat());
    if (!result.ok())
        ShowMessage(deleteFailure(*this, result));
    RefreshSubcats();
}
