// The editor's loads and saves, the save rule, and the sub-category list, on top of the store.
#include "ui/MainWindow.h"

#include "store/Operations.h"
#include "store/Paths.h"
#include "store/Subcats.h"
#include "store/TextFile.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

QString MainWindow::textFilePath(const QString& name) const {
    return store::textFilePath(storeRoot, currentForum, name);
}

QString MainWindow::subcatFilePath(const QString& name, const QString& sub) const {
    return store::subcatPath(storeRoot, currentForum, name, sub);
}

QString MainWindow::editorText() const {
    // toPlainText() would turn every no-break space into a plain one, and French texts are full of them.
    QString text = editor->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void MainWindow::showLoadedText(const QString& path, const store::TextFileContent& content) {
    editor->setPlainText(content.text);
    editorEncoding = content.encoding;
    savedTexts_.loaded(path, editorText(), content.text);
    updateJournal();
}

void MainWindow::writeEditorText(const QString& path, const QString& text) {
    store::writeTextFile(path, text, editorEncoding);
    savedTexts_.wrote(path, text);
    updateJournal();
}

void MainWindow::loadEditorFromText(const QString& name) {
    const QString path = textFilePath(name);
    showLoadedText(path, store::readTextFile(path));
}

void MainWindow::saveEditorToText(const QString& name) {
    // Unedited text leaves the file alone: its bytes, its inode and its time stay as they are.
    const QString path = textFilePath(name);
    const QString text = editorText();
    if (savedTexts_.differs(path, text))
        writeEditorText(path, text);
}

void MainWindow::loadEditorFrom(const QString& name, const QString& sub) {
    // Read first: a file that cannot be read leaves the editor's text in place, so that no later save
    // writes an emptied editor over a speech.
    const QString path = subcatFilePath(name, sub);
    const store::TextFileContent content = store::readTextFile(path);
    shownSubcat_ = sub;
    showLoadedText(path, content);
}

void MainWindow::saveEditorTo(const QString& name, const QString& sub) {
    const QString path = subcatFilePath(name, sub);
    const QString text = editorText();
    // A sub-category file that the editor has not read since its last load is written whatever the
    // text: the first "+" fills a new, empty one with the speech's text this way.
    if (!savedTexts_.knows(path) || savedTexts_.differs(path, text))
        writeEditorText(path, text);
}

QString MainWindow::openTextPath() const {
    if (currentSpeech.isEmpty())
        return {};
    return subcatControlsEnabled() ? subcatFilePath(currentSpeech, shownSubcat())
                                   : textFilePath(currentSpeech);
}

bool MainWindow::hasUnsavedText() const {
    const QString path = openTextPath();
    return !path.isEmpty() && savedTexts_.differs(path, editorText());
}

void MainWindow::saveOpenText() {
    if (currentSpeech.isEmpty())
        return;
    if (subcatControlsEnabled())
        saveEditorTo(currentSpeech, shownSubcat());
    else
        saveEditorToText(currentSpeech);
}

bool MainWindow::subcatControlsEnabled() const {
    return subcatBox->isEnabled();
}

QString MainWindow::shownSubcat() const {
    return shownSubcat_;
}

void MainWindow::selectSubcat(int row) {
    subcatBox->setCurrentIndex(row);
    shownSubcat_ = subcatBox->currentText();
}

bool MainWindow::fillSubcatBox(const QString& name) {
    const QStringList subs = store::ListSubcats(storeRoot, currentForum, name);
    subcatBox->clear();
    subcatBox->addItems(subs);
    if (subs.isEmpty()) {
        shownSubcat_.clear();
        return false;
    }
    loadEditorFrom(name, subs.first());
    selectSubcat(0);
    return true;
}

void MainWindow::refreshSubcats() {
    const int row = speechList->itemIndex();
    if (row < 0) {
        subcatBox->clear();
        disableSubcatControls();
        return;
    }
    bool found = false;
    try {
        found = fillSubcatBox(speechList->item(row));
    } catch (...) {
        // The list may now name another speech's sub-categories: with the controls left enabled the
        // next save would write into one of them.
        disableSubcatControls();
        throw;
    }
    if (found)
        enableSubcatControls();
    else
        disableSubcatControls();
}

void MainWindow::enableSubcatControls() {
    subcatBox->setEnabled(true);
    nextSubcatButton->setEnabled(true);
    deleteSubcatButton->setEnabled(true);
    renameSubcatButton->setEnabled(true);
}

void MainWindow::disableSubcatControls() {
    subcatBox->setEnabled(false);
    nextSubcatButton->setEnabled(false);
    deleteSubcatButton->setEnabled(false);
    renameSubcatButton->setEnabled(false);
}

bool MainWindow::reportFailure(const store::OpResult& result, TextKey failureText) {
    if (result.ok())
        return false;
    showMessage(textFor(result.outcome == store::Outcome::ForbiddenChars ? TextKey::ForbiddenCharacters
                                                                         : failureText));
    return true;
}

QString MainWindow::outcomeMessage(const store::OpResult& result) const {
    switch (result.outcome) {
    case store::Outcome::ForbiddenChars:
        return textFor(TextKey::ForbiddenCharacters);
    case store::Outcome::NameTaken:
        return textFor(TextKey::NameTaken);
    case store::Outcome::CannotAdd:
        return textFor(TextKey::CannotAdd);
    case store::Outcome::CannotRename:
        return textFor(TextKey::CannotRename);
    case store::Outcome::CannotDelete:
        return textFor(TextKey::CannotDelete);
    case store::Outcome::Done:
    case store::Outcome::SystemError:
        break;
    }
    return QString();
}
