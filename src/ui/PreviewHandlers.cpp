// The preview button and the phpBB check.
#include "ui/MainWindow.h"
#include "ui/WindowHost.h"

#include "markup/PhpbbNormaliser.h"
#include "markup/Preview.h"
#include "ui/MarkupToolbar.h"
#include "ui/MessageTexts.h"
#include "ui/TextBridge.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

void MainWindow::showPreview() {
    // The page goes to the process's current folder; the browser gets it only once it is fully written.
    const std::string page =
        markup::RenderPreview(toU16(editorText()), toU16(toolbar->caption(markup::Command::Code)),
                              toU16(toolbar->caption(markup::Command::Quote)));
    const QString path = QDir::current().absoluteFilePath(QLatin1String(markup::kPreviewFileName));
    QString reason;
    switch (previewFile_.write(path, page, reason)) {
    case PreviewFile::Outcome::Written:
        break;
    case PreviewFile::Outcome::NotAFile:
        host_->showMessage(host_->textFor(TextKey::PreviewNotAFile).arg(QDir::toNativeSeparators(path)));
        return;
    case PreviewFile::Outcome::Failed:
        host_->showMessage(QStringLiteral("Impossible d'écrire le fichier \"%1\". %2").arg(path, reason));
        return;
    }
    if (!host_->dialogs().openLocalFile(path))
        host_->showMessage(
            QStringLiteral("Le navigateur n'a pas pu être lancé. La page d'aperçu est ici :\n%1")
                .arg(QDir::toNativeSeparators(path)));
}

void MainWindow::checkPhpbb() {
    std::u16string text = toU16(editorText());
    if (text.empty())
        return;
    const markup::PhpbbCounts counts = markup::CountPhpbbMarkers(text);
    MessageRequest request;
    if (!markup::PhpbbNeedsConversion(counts)) {
        request.kind = MessageKind::Information;
        request.buttons = OkButton;
        request.text =
            toQString(markup::PhpbbMessage(counts, toU16(host_->textFor(TextKey::PhpbbNothingToConvert))));
        host_->showMessageDialog(request);
        return;
    }
    // A read-only text (a link out of the store) is never converted: it could not be saved.
    if (editor->isReadOnly()) {
        showNotice(withArguments(
            host_->textFor(TextKey::ReadOnlyLinkedText),
            {QDir::toNativeSeparators(QFileInfo(session_.openTextPath()).canonicalFilePath())}));
        return;
    }
    request.kind = MessageKind::Warning;
    request.buttons = OkButton | CancelButton;
    request.text =
        toQString(markup::PhpbbMessage(counts, toU16(host_->textFor(TextKey::PhpbbNeedsConversion))));
    if (host_->showMessageDialog(request) != OkButton)
        return;
    const QString converted = toQString(markup::ConvertForPhpbb(std::move(text), counts));
    // Replaced through a cursor, so that one undo brings the text back as it was.
    QTextCursor cursor(editor->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(converted);
}
