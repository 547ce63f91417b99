// Copying the editor's text to the clipboard, and the editor's enabling rule on focus.
#include "ui/MainWindow.h"

#include "ui/DropDownCombo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

void TForm1::copyEditorText() {
    Canned2->selectAll();
    QTextCursor cursor = Canned2->textCursor();
    // Plain text only: a rich copy would carry the editor's font into the forum's reply box.
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
    cursor.setPosition(cursor.selectionStart());
    Canned2->setTextCursor(cursor);
    Canned2->ensureCursorVisible();
}

void TForm1::CopierleCanned1Click() {
    if (Forum->currentIndex() != -1)
        copyEditorText();
}

void TForm1::CannedDblClick() {
    // The first click of the double-click has already selected and loaded the entry.
    if (Forum->currentIndex() != -1)
        copyEditorText();
}

void TForm1::Canned2Enter() {
    ApplyEnablingRule();
}
