// The editor as the session sees it, and the wording of the session's outcomes.
#include "ui/MainWindow.h"

#include "store/SafeRead.h"
#include "ui/DropDownCombo.h"
#include "ui/EditorFill.h"
#include "ui/FailureText.h"
#include "ui/MessageTexts.h"
#include "ui/SpeechList.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTextDocument>

QString MainWindow::editorText() const {
    // A long text still going into the editor counts whole: a save point never writes a part of it.
    if (editorFill_->busy())
        return editorFill_->shownText();
    // toPlainText() would turn every no-break space into a plain one, and French texts are full of them.
    QString text = editor->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void MainWindow::showText(const QString& text) {
    editorFill_->show(text);
}

void MainWindow::filesChanged() {
    updateJournal();
}

bool MainWindow::forumShown() const {
    return forumBox->currentIndex() >= 0;
}

bool MainWindow::speechesListed() const {
    return speechList->count() > 0;
}

bool MainWindow::subcatControlsEnabled() const {
    return session_.subcatOpen();
}

namespace {

struct CatalogueText {
    settings::TextKey key;
    QStringList arguments;
};

// A file refused before it was read or written is said in the user's language, where the catalogue
// has the text.
std::optional<CatalogueText> refusedFileText(const store::Status& failure) {
    using Code = store::Status::Code;
    const QString path = QDir::toNativeSeparators(failure.path());
    switch (failure.code()) {
    case Code::NotAFile:
        return CatalogueText{settings::TextKey::NotAFile, {path}};
    case Code::TooLarge:
        return CatalogueText{settings::TextKey::FileTooLarge,
                             {path, QString::number(store::wholeMegabytes(failure.size())),
                              QString::number(store::wholeMegabytes(store::kTextSizeCap))}};
    case Code::OutsideStore:
        return CatalogueText{settings::TextKey::LinkLeadsOutside, {path}};
    default:
        return std::nullopt;
    }
}

} // namespace

QString MainWindow::outcomeText(const session::Outcome& outcome) const {
    if (const std::optional<CatalogueText> refused = refusedFileText(outcome.fault)) {
        if (const QString text = textFor(refused->key); !text.isEmpty())
            return withArguments(text, refused->arguments);
    }
    if (outcome.spokenByFault())
        return failureSentence(outcome.fault);
    if (!outcome.message)
        return {};
    QString text = textFor(*outcome.message);
    // A catalogue older than the named message says it without the name.
    if (text.isEmpty() && *outcome.message == TextKey::NameTakenNamed)
        text = textFor(TextKey::NameTaken);
    text = withArguments(text, outcome.arguments);
    if (!outcome.fault.reason().isEmpty())
        text += QLatin1Char(' ') + outcome.fault.reason();
    return text;
}

bool MainWindow::showOutcome(const session::Outcome& outcome) {
    if (outcome.hasMessage())
        showMessage(outcomeText(outcome));
    return outcome.ok();
}

QString MainWindow::namedQuestion(TextKey key, const QStringList& names, TextKey formerKey,
                                  const QString& formerText) const {
    const QString text = textFor(key);
    return text.isEmpty() ? deleteConfirmation(*this, formerKey, formerText) : withArguments(text, names);
}
