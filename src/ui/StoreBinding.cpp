// The editor's loads and saves, the save rule, and the sub-category list, on top of the store.
#include "ui/MainWindow.h"

#include "store/Operations.h"
#include "store/Paths.h"
#include "store/Subcats.h"
#include "store/TextFile.h"
#include "ui/CannedList.h"
#include "ui/DropDownCombo.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

QString TForm1::textFilePath(const QString& name) const {
    return store::textFilePath(StoreRoot, CurrentForum, name);
}

QString TForm1::subcatFilePath(const QString& name, const QString& sub) const {
    return store::subcatPath(StoreRoot, CurrentForum, name, sub);
}

QString TForm1::editorText() const {
    // toPlainText() would turn every no-break space into a plain one, and French texts are full of them.
    QString text = Canned2->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void TForm1::showLoadedText(const QString& path, const store::TextFileContent& content) {
    Canned2->setPlainText(content.text);
    EditorEncoding = content.encoding;
    savedTexts_.loaded(path, editorText(), content.text);
    updateJournal();
}

void TForm1::writeEditorText(const QString& path, const QString& text) {
    store::writeTextFile(path, text, EditorEncoding);
    savedTexts_.wrote(path, text);
    updateJournal();
}

void TForm1::loadEditorFromText(const QString& name) {
    const QString path = textFilePath(name);
    showLoadedText(path, store::readTextFile(path));
}

void TForm1::saveEditorToText(const QString& name) {
    // Unedited text leaves the file alone: its bytes, its inode and its time stay as they are.
    const QString path = textFilePath(name);
    const QString text = editorText();
    if (savedTexts_.differs(path, text))
        writeEditorText(path, text);
}

void TForm1::LoadEditorFrom(const QString& name, const QString& sub) {
    // Read first: a file that cannot be read leaves the editor's text in place, so that no later save
    // writes an emptied editor over a speech.
    const QString path = subcatFilePath(name, sub);
    const store::TextFileContent content = store::readTextFile(path);
    shownSubcat_ = sub;
    showLoadedText(path, content);
}

void TForm1::SaveEditorTo(const QString& name, const QString& sub) {
    const QString path = subcatFilePath(name, sub);
    const QString text = editorText();
    // A sub-category file that the editor has not read since its last load is written whatever the
    // text: the first "+" fills a new, empty one with the speech's text this way.
    if (!savedTexts_.knows(path) || savedTexts_.differs(path, text))
        writeEditorText(path, text);
}

QString TForm1::openTextPath() const {
    if (CurrentCanned.isEmpty())
        return {};
    return subcatControlsEnabled() ? subcatFilePath(CurrentCanned, shownSubcat())
                                   : textFilePath(CurrentCanned);
}

bool TForm1::hasUnsavedText() const {
    const QString path = openTextPath();
    return !path.isEmpty() && savedTexts_.differs(path, editorText());
}

void TForm1::SaveCurrentText() {
    if (CurrentCanned.isEmpty())
        return;
    if (subcatControlsEnabled())
        SaveEditorTo(CurrentCanned, shownSubcat());
    else
        saveEditorToText(CurrentCanned);
}

bool TForm1::subcatControlsEnabled() const {
    return SubcatList->isEnabled();
}

QString TForm1::shownSubcat() const {
    return shownSubcat_;
}

void TForm1::selectSubcat(int row) {
    SubcatList->setCurrentIndex(row);
    shownSubcat_ = SubcatList->currentText();
}

bool TForm1::FillSubcatList(const QString& name) {
    const QStringList subs = store::FillSubcatList(StoreRoot, CurrentForum, name);
    SubcatList->clear();
    SubcatList->addItems(subs);
    if (subs.isEmpty()) {
        shownSubcat_.clear();
        return false;
    }
    LoadEditorFrom(name, subs.first());
    selectSubcat(0);
    return true;
}

void TForm1::RefreshSubcats() {
    const int row = Canned->itemIndex();
    if (row < 0) {
        SubcatList->clear();
        DisableSubcatControls();
        return;
    }
    bool found = false;
    try {
        found = FillSubcatList(Canned->item(row));
    } catch (...) {
        // The list may now name another speech's sub-categories: with the controls left enabled the
        // next save would write into one of them.
        DisableSubcatControls();
        throw;
    }
    if (found)
        EnableSubcatControls();
    else
        DisableSubcatControls();
}

void TForm1::EnableSubcatControls() {
    SubcatList->setEnabled(true);
    subcatinc->setEnabled(true);
    Button2->setEnabled(true);
    Button4->setEnabled(true);
}

void TForm1::DisableSubcatControls() {
    SubcatList->setEnabled(false);
    subcatinc->setEnabled(false);
    Button2->setEnabled(false);
    Button4->setEnabled(false);
}

bool TForm1::reportFailure(const store::OpResult& result, TextKey failureText) {
    if (result.ok())
        return false;
    ShowMessage(LanguageText(result.outcome == store::Outcome::ForbiddenChars ? TextKey::ForbiddenCharacters
                                                                              : failureText));
    return true;
}

QString TForm1::outcomeMessage(const store::OpResult& result) const {
    switch (result.outcome) {
    case store::Outcome::ForbiddenChars:
        return LanguageText(TextKey::ForbiddenCharacters);
    case store::Outcome::NameTaken:
        return LanguageText(TextKey::NameTaken);
    case store::Outcome::CannotAdd:
        return LanguageText(TextKey::CannotAdd);
    case store::Outcome::CannotRename:
        return LanguageText(TextKey::CannotRename);
    case store::Outcome::CannotDelete:
        return LanguageText(TextKey::CannotDelete);
    case store::Outcome::Done:
    case store::Outcome::SystemError:
        break;
    }
    return QString();
}
