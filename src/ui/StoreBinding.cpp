// The editor as the session sees it, the sub-category list and the wording of store outcomes.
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

QString MainWindow::editorText() const {
    // toPlainText() would turn every no-break space into a plain one, and French texts are full of them.
    QString text = editor->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void MainWindow::showText(const QString& text) {
    editor->setPlainText(text);
}

void MainWindow::filesChanged() {
    updateJournal();
}

bool MainWindow::subcatControlsEnabled() const {
    return session_.subcatOpen();
}

void MainWindow::selectSubcat(int row) {
    subcatBox->setCurrentIndex(row);
    session_.setShownSubcat(subcatBox->currentText());
}

bool MainWindow::fillSubcatBox(const QString& name) {
    const QStringList subs = store::ListSubcats(session_.storeRoot(), session_.forum(), name);
    subcatBox->clear();
    subcatBox->addItems(subs);
    if (subs.isEmpty()) {
        session_.setShownSubcat(QString());
        return false;
    }
    session_.loadSubcat(name, subs.first());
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
    session_.setSubcatOpen(true);
    subcatBox->setEnabled(true);
    nextSubcatButton->setEnabled(true);
    deleteSubcatButton->setEnabled(true);
    renameSubcatButton->setEnabled(true);
}

void MainWindow::disableSubcatControls() {
    session_.setSubcatOpen(false);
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
