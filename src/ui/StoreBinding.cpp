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
#include "ui/WindowHost.h"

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
    const auto done = qScopeGuard([this] {
        --asideDepth_;
        if (asideDepth_ == 0 && std::exchange(closeAfterAside_, false))
            QTimer::singleShot(0, this, &QWidget::close);
    });
    host_->holdWhile(body);
}

void MainWindow::showText(const QString& text) {
    editorFill_->show(text);
}

void MainWindow::filesChanged() {
    keeper_->update();
}

bool MainWindow::subcatControlsEnabled() const {
    return session_.subcatOpen();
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
        if (host_->forumShown())
            copyEditorText();
    });
    connect(forumBox, &QComboBox::currentIndexChanged, speeches, &SpeechPanel::showListHint);
}
