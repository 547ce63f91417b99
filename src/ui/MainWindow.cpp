#include "ui/MainWindow.h"

#include "Version.h"
#include "markup/Dialects.h"

#include "settings/LanguageFile.h"
#include "settings/SettingsFile.h"
#include "ui/BoundControl.h"
#include "ui/Dialogs.h"
#include "ui/DropDownCombo.h"
#include "ui/EditorFill.h"
#include "ui/ForumBoard.h"
#include "ui/ForumPanel.h"
#include "ui/InterfaceFont.h"
#include "ui/JournalKeeper.h"
#include "ui/MarkupToolbar.h"
#include "ui/MessageTexts.h"
#include "ui/Notice.h"
#include "ui/PickerHost.h"
#include "ui/SpeechList.h"
#include "ui/SpeechPanel.h"
#include "ui/SplitterBar.h"
#include "ui/StoreFollower.h"
#include "ui/SubcatBar.h"
#include "ui/TitleDialog.h"
#include "ui/ToolbarControls.h"
#include "ui/WindowControls.h"
#include "ui/WindowHost.h"
#include "ui/WindowLayout.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QTimer>

#include <array>

namespace {

// The client area the controls' places and sizes were designed for.
constexpr int designWidth = 736;
constexpr int designHeight = 414;

} // namespace

QFont interfaceFont() {
    // The places and sizes were designed for an 8-point interface font; the desktop's own family at
    // that size keeps every caption inside its button.
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

MainWindow::MainWindow(const AppPaths& paths, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), paths_(paths), session_(*this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Parlokeeper ") + QLatin1String(kParlokeeperVersion));
    resize(designWidth, designHeight);
    // The designed minimum outer size is 735 x 446; without the classic Windows frame (4 pixels on each
    // side, a 24-pixel caption) that is a client area of 727 x 414.
    setMinimumSize(727, 414);
    setFont(interfaceFont());

    createWindowControls(*this);
    bindControls();
    layout_ = new WindowLayout(*this);
    host_ = std::make_unique<WindowHost>(*this, dialogs);
    toolbar = new MarkupToolbar(*this, *editor, *host_);
    subcats = new SubcatBar(*this, session_, *host_);
    forums = new ForumPanel(*this, session_, *host_);
    speeches = new SpeechPanel(*this, session_, *host_, searchPromptShown);
    connectForumPanel();
    connectSpeechPanel();
    connect(toolbar, &MarkupToolbar::entered, this, &MainWindow::applyEnablingRule);
    board_ = new ForumBoard(
        *forums, *toolbar, session_, *host_, [this](const QString& text) { showNotice(text); }, this);
    setTabOrderChain();
    titleDialog = new TitleDialog(this);
    host_->setTitleDialog(titleDialog);
    notice = new Notice(this, editor);
    editorFill_ = new EditorFill(*editor, this);
    keeper_ = new JournalKeeper(*host_, session_, paths.recoveryDir,
                                {this, [this] { return editorText(); },
                                 [this] { return subcatControlsEnabled(); }, [this] { return isSaving(); },
                                 [this](const QString& path) { emit textWritten(path); },
                                 [this](const QString& forum, const QString& speech, const QString& subcat) {
                                     showRestoredText(forum, speech, subcat);
                                 }},
                                this);
    connectHandlers();
    connectControlCommands();
    connectToolbarAndTools();
    follower_ = new StoreFollower(
        *host_, session_, {forumBox, speechList, editor, toolbar, subcats, subcatBox, editorFill_},
        [this](const QString& text) { showNotice(text); }, [this] { return host_->handlerRunning(); }, this);
    speeches->setStoreWatcher(&follower_->watcher());
    // A handler acts on the editor's whole text, never on a part still to come; afterwards the watcher
    // follows what it opened or wrote.
    host_->setHandlerHooks([this] { editorFill_->finish(); },
                           [this] {
                               if (created_)
                                   follower_->follow();
                           });
}

MainWindow::~MainWindow() = default;

void MainWindow::connectHandlers() {
    // The list's width is remembered once the window has started.
    connect(layout_, &WindowLayout::relaidOut, this, [this] {
        if (created_)
            writeSplitterSetting();
    });

    editor->installEventFilter(this);
    // A close that could not save lets the next close go once the journal holds the text; a text
    // changed since then is protected again.
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
        closeSaveFailed_ = false;
        keeper_->textEdited();
    });
    connect(editor->document(), &QTextDocument::contentsChanged, this, [this] {
        editorCopyValid_ = false;
        editorCopy_.clear();
    });

    auto* save = new QShortcut(QKeySequence::Save, this);
    save->setObjectName(QStringLiteral("SaveShortcut"));
    connect(save, &QShortcut::activated, this, [this] { host_->runHandler([this] { saveNow(); }); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier) {
            // Select all, copy and the shortcuts below act on the whole text.
            editorFill_->finish();
            if (key->key() == Qt::Key_A) {
                editor->selectAll();
                return true;
            }
            if (key->key() == Qt::Key_O) {
                host_->runHandler([this] { reloadEditor(); });
                return true;
            }
            // Bold, italic and underline of the current dialect, as the toolbar's first buttons.
            static constexpr std::pair<int, markup::Command> styleKeys[] = {
                {Qt::Key_B, markup::Command::Bold},
                {Qt::Key_I, markup::Command::Italic},
                {Qt::Key_U, markup::Command::Underline}};
            for (const auto& [code, command] : styleKeys) {
                if (key->key() == code && !(key->modifiers() & (Qt::AltModifier | Qt::ShiftModifier))) {
                    host_->runHandler([this, command = command] { toolbar->runCommand(command); });
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::setTabOrderChain() {
    // A group box takes no focus itself: its place in the order is the place of its buttons and boxes.
    const QList<QWidget*> order = QList<QWidget*>{speechList, editor} + toolbar->tabOrder() +
                                  speeches->searchTabOrder() + forums->tabOrder() +
                                  QList<QWidget*>{subcatBox, copyButton} + subcats->buttonsInTabOrder() +
                                  QList<QWidget*>{aboutButton, previewButton, phpbbButton};
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}

void MainWindow::showNotice(const QString& text) {
    notice->showText(text);
}

void MainWindow::showAbout() {
    host_->showMessage(
        QStringLiteral("Parlokeeper v") + QLatin1String(kParlokeeperVersion) +
        QStringLiteral("\r\n"
                       "Copyright (C) the Parlokeeper maintainers. All rights reserved.\r\n"
                       "First written by its original developer, kept alive by its maintainers.\r\n"
                       "Freeware.\r\n"
                       "Contact : the Parlokeeper maintainers, through the project's page"));
}

bool MainWindow::openText(const QString& forum, const QString& speech, const QString& subcat) {
    bool opened = false;
    host_->runHandler([&] { opened = openTextNow(forum, speech, subcat); });
    return opened;
}

bool MainWindow::openTextNow(const QString& forum, const QString& speech, const QString& subcat) {
    if ((forum != session_.forum() || !forums->forumShown()) && !forums->pick(forum))
        return false;
    if (!speeches->selectByName(speech))
        return false;
    return subcat.isEmpty() || subcats->choose(subcat);
}

void MainWindow::readOnlyText(bool readOnly, const QString& path) {
    // A text reached through a link out of the store can be read and copied, never edited: no save
    // point would write it, and edits would be lost.
    editor->setReadOnly(readOnly);
    if (readOnly)
        showNotice(withArguments(host_->textFor(TextKey::ReadOnlyLinkedText),
                                 {QDir::toNativeSeparators(QFileInfo(path).canonicalFilePath())}));
}

void MainWindow::outsideVersionKept(const QString& versionName) {
    follower_->versionKept(versionName);
}

store::StoreWatcher& MainWindow::storeWatcher() {
    return follower_->watcher();
}

PickerLink pickerLinkOf(MainWindow& window) {
    return {&window,
            &window.session(),
            [&window](settings::TextKey key) { return window.host().textFor(key); },
            [&window] { return window.editorText(); },
            [&window](const QString& forum, const QString& speech, const QString& subcat) {
                return window.openText(forum, speech, subcat);
            },
            [&window](const QString& text) { window.showNotice(text); },
            [&window](QObject* receiver, std::function<void(const QString&)> written) {
                QObject::connect(&window, &MainWindow::textWritten, receiver, std::move(written));
            }};
}

void MainWindow::showRestoredText(const QString& forum, const QString& speech, const QString& subcat) {
    // The forum folder or the speech may be new: the boxes learn of them now, not when the watcher
    // next reports.
    if (forumBox->indexOfName(forum) < 0)
        forumBox->addSorted(forum);
    else if (session_.forum() == forum && forumBox->currentIndex() >= 0 &&
             speechList->indexOfName(speech) < 0)
        speechList->add(speech);
    openTextNow(forum, speech, subcat);
}

void MainWindow::offerRecovery() {
    keeper_->offerRecovery();
}

void MainWindow::setJournalDelay(int milliseconds) {
    keeper_->setDelay(milliseconds);
}

RecoveryJournal& MainWindow::journal() {
    return keeper_->journal();
}

void MainWindow::bindControls() {
    speechList = bound<SpeechList>(*this, "Canned");
    splitter = bound<SplitterBar>(*this, "Splitter");
    editor = bound<QPlainTextEdit>(*this, "Canned2");
    copyButton = bound<QPushButton>(*this, "Button1");
    subcatBox = bound<DropDownCombo>(*this, "SubcatList");
    nextSubcatButton = bound<QPushButton>(*this, "subcatinc");
    phpbbButton = bound<QPushButton>(*this, "Button6");
    previewButton = bound<QPushButton>(*this, "P");
    aboutButton = bound<QPushButton>(*this, "Button5");
    forumGroup = bound<QGroupBox>(*this, "ForumsEtLangues");
    forumBox = bound<DropDownCombo>(*this, "Forum");
    languageBox = bound<DropDownCombo>(*this, "Langue2");
}

void MainWindow::connectControlCommands() {
    // Every handler runs through runHandler: no exception may cross the event loop and end the program.
    connectWindowCommands(*this, [this](WindowCommand command) {
        host_->runHandler([this, command] {
            switch (command) {
            case WindowCommand::Copy:
                return copyEditorText();
            case WindowCommand::Phpbb:
                return checkPhpbb();
            case WindowCommand::Preview:
                return showPreview();
            case WindowCommand::About:
                return showAbout();
            case WindowCommand::None:
                return;
            }
        });
    });
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layout_->resized();
}
