// The preview button and the phpBB check.
#include "ui/MainWindow.h"

#include "markup/PhpbbNormaliser.h"
#include "markup/Preview.h"
#include "ui/TextBridge.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// Writes the page into the current folder and hands it to the desktop through the dialog seam.
class WindowPreviewSink : public markup::PreviewSink {
public:
    explicit WindowPreviewSink(Dialogs& dialogs) : dialogs_(dialogs) {}

    std::string writeFile(const std::string& path, std::string_view bytes) override {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()) ||
            !file.flush()) {
            return QStringLiteral("Impossible d'écrire le fichier \"%1\". %2")
                .arg(QDir::current().absoluteFilePath(file.fileName()), file.errorString())
                .toStdString();
        }
        return {};
    }

    void open(const std::string& path) override {
        openedPath = QDir::current().absoluteFilePath(QString::fromStdString(path));
        opened = dialogs_.openLocalFile(openedPath);
    }

    QString openedPath;
    bool opened = false;

private:
    Dialogs& dialogs_;
};

} // namespace

void TForm1::PClick() {
    WindowPreviewSink sink(dialogs_);
    const std::string failure =
        markup::ShowPreview(toU16(editorText()), toU16(Code->text()), toU16(Quote->text()), sink);
    if (!failure.empty()) {
        ShowMessage(QString::fromStdString(failure));
        return;
    }
    if (!sink.opened)
        ShowMessage(QStringLiteral("Le navigateur n'a pas pu être lancé. La page d'aperçu est ici :\n%1")
                        .arg(QDir::toNativeSeparators(sink.openedPath)));
}

void TForm1::Button6Click() {
    std::u16string text = toU16(editorText());
    if (text.empty())
        return;
    const markup::PhpbbCounts counts = markup::CountPhpbbMarkers(text);
    MessageRequest request;
    if (!markup::PhpbbNeedsConversion(counts)) {
        request.kind = MessageKind::Information;
        request.buttons = OkButton;
        request.text =
            toQString(markup::PhpbbMessage(counts, toU16(LanguageText(TextKey::PhpbbNothingToConvert))));
        dialogs_.messageDialog(this, request);
        return;
    }
    request.kind = MessageKind::Warning;
    request.buttons = OkButton | CancelButton;
    request.text =
        toQString(markup::PhpbbMessage(counts, toU16(LanguageText(TextKey::PhpbbNeedsConversion))));
    if (dialogs_.messageDialog(this, request) != OkButton)
        return;
    const QString converted = toQString(markup::ConvertForPhpbb(std::move(text), counts));
    // Replaced through a cursor, so that one undo brings the text back as it was.
    QTextCursor cursor(Canned2->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(converted);
}
