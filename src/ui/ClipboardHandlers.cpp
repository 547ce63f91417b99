// Copying the editor's text to the clipboard, and the editor's enabling rule on focus.
#include "ui/MainWindow.h"
#include "ui/WindowHost.h"

#include "ui/DropDownCombo.h"
#include "ui/JournalKeeper.h"
#include "ui/MarkupToolbar.h"
#include "ui/SpeechList.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

void MainWindow::copyEditorText() {
    editor->selectAll();
    QTextCursor cursor = editor->textCursor();
    // Plain text only: a rich copy would carry the editor's font into the forum's reply box.
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
        emit textCopied(text.size());
        // Said in the window, without a dialog: the speech (and sub-category) now on the clipboard.
        QString name = session_.speech();
        if (session_.subcatOpen())
            name += QStringLiteral(" \u203A ") + session_.shownSubcat();
        showNotice(host_->textFor(TextKey::CopiedConfirmation).arg(name).arg(text.size()));
    }
    cursor.setPosition(cursor.selectionStart());
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
}

void MainWindow::editorEntered() {
    applyEnablingRule();
}

void MainWindow::applyEnablingRule() {
    const bool selected = speechList->itemIndex() != -1;
    editor->setEnabled(selected);
    toolbar->setEnabled(selected);
}

void MainWindow::saveNow() {
    if (host_->showOutcome(session_.save()))
        keeper_->update();
}

void MainWindow::reloadEditor() {
    if (speechList->itemIndex() >= 0)
        host_->showOutcome(session_.reload());
}
