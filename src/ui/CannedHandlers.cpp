// Selecting, adding, deleting and renaming canned speeches, and the editor's reload key.
#include "ui/MainWindow.h"

#include "store/Names.h"
#include "store/Operations.h"
#include "ui/CannedList.h"
#include "ui/DeleteTexts.h"
#include "ui/DropDownCombo.h"
#include "ui/TitleDialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

void TForm1::SelectCanned(int k) {
    try {
        if (subcatControlsEnabled())
            SaveEditorTo(CurrentCanned, shownSubcat());
        if (!CurrentCanned.isEmpty())
            saveEditorToText(CurrentCanned);
    } catch (...) {
        // The list may already show the clicked entry; the editor still holds the old speech. Show
        // that one again, so that Ctrl+O, "+" and the menu act on the speech whose text is open.
        if (!CurrentCanned.isEmpty())
            Canned->setItemIndex(Canned->indexOfName(CurrentCanned));
        throw;
    }

    Canned->setItemIndex(k);
    CurrentCanned = Canned->item(k);
    try {
        loadEditorFromText(CurrentCanned);
    } catch (...) {
        // The editor still holds the previous speech's text (saved above). Left open under the new
        // name, it would be written into the new speech's file at the next save; nothing is open now.
        CurrentCanned.clear();
        Canned->setItemIndex(-1);
        Canned2->clear();
        SubcatList->clear();
        DisableSubcatControls();
        ApplyEnablingRule();
        throw;
    }
    RefreshSubcats();
    Canned2->setEnabled(true);
    BBCode->setEnabled(true);
}

void TForm1::ApplyEnablingRule() {
    const bool selected = Canned->itemIndex() != -1;
    Canned2->setEnabled(selected);
    BBCode->setEnabled(selected);
}

void TForm1::CannedMouseDown(Qt::MouseButton button, QPoint position) {
    if (button == Qt::LeftButton) {
        if (subcatControlsEnabled())
            SaveEditorTo(CurrentCanned, shownSubcat());
        return;
    }
    if (button != Qt::RightButton)
        return;
    const QModelIndex top = Canned->indexAt(QPoint(0, 0));
    const int k = (top.isValid() ? top.row() : 0) + position.y() / Canned->itemHeight();
    if (k >= 0 && k < Canned->count())
        SelectCanned(k);
    PopupMenu2->popup(Canned->viewport()->mapToGlobal(position));
}

void TForm1::CannedClick(int row) {
    if (row < 0) {
        Canned2->setEnabled(false);
        BBCode->setEnabled(false);
        return;
    }
    SelectCanned(row);
}

void TForm1::AjouterunCannedSpeech1Click() {
    if (subcatControlsEnabled())
        SaveEditorTo(CurrentCanned, shownSubcat());
    // The sub-category list is emptied only once the new speech exists: left without it, the open
    // speech's edits would go to its text file, which its sub-categories hide, and be overwritten.
    if (Forum->currentIndex() < 0) {
        ShowMessage(LanguageText(TextKey::ChooseForumFirst));
        return;
    }
    const std::optional<QString> answer = askTitle(QString(), LanguageText(TextKey::NewNameTitle));
    if (!answer)
        return;
    const QString name = *answer;
    if (Canned->indexOfIgnoreCase(name) >= 0)
        return;
    // The open speech is saved before anything is created: when that save fails, nothing is half done.
    if (!CurrentCanned.isEmpty())
        saveEditorToText(CurrentCanned);
    const store::OpResult result = store::AddCanned(StoreRoot, CurrentForum, name);
    if (reportFailure(result, TextKey::CannotAdd))
        return;
    try {
        loadEditorFromText(name);
    } catch (...) {
        store::RemoveCreatedFile(textFilePath(name));
        throw;
    }
    SubcatList->clear();
    DisableSubcatControls();

    // The selection of the new entry, without the sub-category refresh: a new speech has none.
    const int k = Canned->add(name);
    Canned->setItemIndex(k);
    CurrentCanned = name;
    Canned2->setEnabled(true);
    BBCode->setEnabled(true);
    Canned2->setFocus();
}

void TForm1::SupprimerleCannedSpeech1Click() {
    const int row = Canned->itemIndex();
    if (row < 0 || Forum->currentIndex() < 0) {
        ShowMessage(LanguageText(TextKey::ChooseForumFirst));
        return;
    }
    if (MessageDlgF(deleteConfirmation(*this, TextKey::DeleteSpeechToTrashQuestion,
                                       LanguageText(TextKey::DeleteSpeechQuestion)),
                    QStringLiteral("Confirmation"), MessageKind::Confirmation,
                    YesButton | NoButtonId) != YesButton)
        return;
    const store::OpResult result = store::DeleteCannedFiles(StoreRoot, CurrentForum, Canned->item(row));
    if (!result.ok()) {
        ShowMessage(deleteFailure(*this, result));
        return;
    }
    Canned->removeAt(row);
    Canned->setItemIndex(-1);
    Canned2->clear();
    Canned2->setEnabled(false);
    SubcatList->clear();
    DisableSubcatControls();
    CurrentCanned.clear();
    // The unsaved text was dropped with the speech: the journal lets it go too.
    savedTexts_.clear();
    updateJournal();
}

void TForm1::RenommerleCannedSpeech1Click() {
    const int row = Canned->itemIndex();
    if (row < 0 || Forum->currentIndex() < 0)
        return;
    const QString oldName = Canned->item(row);
    const std::optional<QString> answer = askTitle(oldName, LanguageText(TextKey::RenameTitle));
    if (!answer)
        return;
    const QString name = *answer;
    if (!canTakeName(name))
        return;
    // The open text goes to disk first, so that the rename carries the latest edits along.
    SaveCurrentText();
    const store::OpResult result = store::RenameCannedFiles(StoreRoot, CurrentForum, oldName, name);
    if (reportFailure(result, TextKey::CannotRename))
        return;
    savedTexts_.moved(textFilePath(oldName), textFilePath(name));
    Canned->removeAt(row);
    const int k = Canned->add(name);
    Canned->setItemIndex(k);
    if (!CurrentCanned.isEmpty())
        CurrentCanned = Canned->item(k);
    // The sub-categories kept their names under the new speech name; the first one is shown.
    RefreshSubcats();
    Canned2->setEnabled(true);
    BBCode->setEnabled(true);
}

void TForm1::reloadEditor() {
    const int row = Canned->itemIndex();
    if (row < 0)
        return;
    if (subcatControlsEnabled())
        LoadEditorFrom(Canned->item(row), shownSubcat());
    else
        loadEditorFromText(Canned->item(row));
}
