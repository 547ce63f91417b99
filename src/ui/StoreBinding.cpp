// The editor as the session sees it, and the wording of the session's outcomes.
#include "ui/MainWindow.h"

#include "settings/SettingsFile.h"
#include "store/SafeRead.h"
#include "ui/AsideWork.h"
#include "ui/DropDownCombo.h"
#include "ui/EditorFill.h"
#include "ui/FailureText.h"
#include "ui/ForumPanel.h"
#include "ui/JournalKeeper.h"
#include "ui/MarkupToolbar.h"
#include "ui/MessageTexts.h"
#include "ui/SpeechList.h"
#include "ui/SpeechPanel.h"
#include "ui/StoreFollower.h"
#include "ui/SubcatBar.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTimer>

#include <utility>

QString MainWindow::editorText() const {
    // A long text still going into the editor counts whole: a save point never writes a part of it.
    if (editorFill_->busy())
        return editorFill_->shownText();
    // A long text is read a piece at a time between turns of the event loop, and kept until it changes.
    if (editor->document()->characterCount() >= aside::kCaptureFrom) {
        if (!editorCopyValid_) {
            // Reading it turns the event loop: a close or another program's change waits, as for a save.
            const_cast<MainWindow*>(this)->holdWhile(
                [this] { editorCopy_ = aside::capture(*editor->document()); });
            editorCopyValid_ = true;
        }
        return editorCopy_;
    }
    // toPlainText() would turn every no-break space into a plain one, and French texts are full of them.
    QString text = editor->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void MainWindow::runAside(const std::function<void()>& work) {
    holdWhile([&work] { aside::run(work); });
}

void MainWindow::holdWhile(const std::function<void()>& body) {
    // Whatever comes in meanwhile (another program's change, the journal's timer, a close) waits for
    // the end, as it waits for any handler's.
    ++asideDepth_;
    ++handlerDepth_;
    const auto done = qScopeGuard([this] {
        --handlerDepth_;
        --asideDepth_;
        if (asideDepth_ == 0 && std::exchange(closeAfterAside_, false))
            QTimer::singleShot(0, this, &QWidget::close);
    });
    body();
}

void MainWindow::showText(const QString& text) {
    editorFill_->show(text);
}

void MainWindow::filesChanged() {
    keeper_->update();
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
        return failureSentence(outcome.fault, catalogueOf(*this));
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

bool MainWindow::showDeleteOutcome(const session::Outcome& outcome,
                                   const std::function<session::Outcome()>& forGood) {
    if (outcome.status != session::Outcome::Status::AskFirst)
        return showOutcome(outcome);
    const QString question = outcomeText(outcome);
    // A catalogue without the question: the delete only fails, nothing is deleted for good.
    if (question.isEmpty()) {
        showMessage(outcomeText(session::Outcome::failure(
            TextKey::CannotDelete, store::Status(store::Status::Code::CannotDelete, outcome.fault.path(),
                                                 outcome.arguments.value(1)))));
        return false;
    }
    if (askYesNo(question, messageTitle(MessageKind::Warning), MessageKind::Warning,
                 YesButton | NoButtonId) != YesButton)
        return false;
    return showOutcome(forGood());
}

QString MainWindow::namedQuestion(TextKey key, const QStringList& names, TextKey formerKey,
                                  const QString& formerText) const {
    const QString text = textFor(key);
    return text.isEmpty() ? deleteConfirmation(*this, formerKey, formerText) : withArguments(text, names);
}

void MainWindow::connectForumPanel() {
    connect(forums, &ForumPanel::forumOpened, this, [this](store::ForumListing& listing) {
        subcats->show();
        editor->clear();
        // Nothing is open: text typed now would belong to no speech.
        editor->setEnabled(false);
        toolbar->setEnabled(true);
        follower_->showForumListing(std::move(listing));
    });
    connect(forums, &ForumPanel::forumLeft, this, [this](bool deleted) {
        if (deleted) {
            editor->clear();
            editor->setEnabled(false);
            speechList->clear();
            subcats->show();
        }
        toolbar->setEnabled(false);
    });
    connect(forums, &ForumPanel::forumAdded, this, [this] { speechList->setFocus(); });
    connect(forums, &ForumPanel::folderToChange, this, [this] { follower_->releaseForumWatch(); });
    connect(forums, &ForumPanel::languageChanged, this, &MainWindow::languageChanged);
}

void MainWindow::writeSetting(settings::SettingKey key, const QString& value) {
    settings::write(*settingsFile_, key, value);
}

void MainWindow::rememberSetting(settings::SettingKey key, const QString& value) {
    // Told once, as for the other settings writes.
    try {
        settings::write(*settingsFile_, key, value);
    } catch (const store::FileError& error) {
        if (!settingsWriteReported_)
            showMessage(failureSentence(error.status(), catalogueOf(*this)));
        settingsWriteReported_ = true;
    }
}

void MainWindow::connectSpeechPanel() {
    connect(speeches, &SpeechPanel::speechClosed, editor, &QPlainTextEdit::clear);
    connect(speeches, &SpeechPanel::openSpeechShown, this, [this] {
        subcats->show();
        applyEnablingRule();
    });
    connect(speeches, &SpeechPanel::selectionLost, this, [this] {
        editor->setEnabled(false);
        toolbar->setEnabled(false);
    });
    connect(speeches, &SpeechPanel::speechAdded, this, [this] {
        subcats->show();
        applyEnablingRule();
        editor->setFocus();
    });
    connect(speeches, &SpeechPanel::speechDeleted, this, [this] {
        editor->clear();
        // The toolbar keeps its state.
        editor->setEnabled(false);
        subcats->show();
        // The unsaved text was dropped with the speech: the journal lets it go too.
        keeper_->update();
    });
    connect(speeches, &SpeechPanel::copyRequested, this, [this] {
        if (forumShown())
            copyEditorText();
    });
    connect(forumBox, &QComboBox::currentIndexChanged, speeches, &SpeechPanel::showListHint);
}
