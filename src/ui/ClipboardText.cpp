/*
 * Passes a text through a temporary plain-text document to get the string the editor would give
 * when copied, then puts it on the clipboard unless it is empty.
 */
#include "ui/ClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>

QString clipboardTextOf(const QString& text) {
    // The same road as a text shown in the editor, selected whole and copied.
    QTextDocument document;
    document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
    document.setPlainText(text);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QString copied = cursor.selectedText();
    copied.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return copied;
}

qsizetype copyToClipboard(const QString& text) {
    const QString copied = clipboardTextOf(text);
    if (!copied.isEmpty())
        QGuiApplication::clipboard()->setText(copied);
    // Counted after conversion: "a\r\nb" becomes "a\nb", so 3.
    return copied.size();
}
