#include "ui/MainWindow.h"

#include "Version.h"
#include "session/Session.h"
#include "settings/LanguageFile.h"
#include "settings/PortableRoot.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"
#include "settings/Startup.h"
#include "store/Names.h"
#include "store/Scan.h"
#include "ui/BoardTools.h"
#include "ui/BoundControl.h"
#include "ui/DropDownCombo.h"
#include "ui/EditorFill.h"
#include "ui/EditorView.h"
#include "ui/ForumBoard.h"
#include "ui/ForumPanel.h"
#include "ui/HistoryPanel.h"
#include "ui/InterfaceFont.h"
#include "ui/JournalKeeper.h"
#include "ui/MarkupToolbar.h"
#include "ui/Notice.h"
#include "ui/PickerHost.h"
#include "ui/SaveFailure.h"
#include "ui/SpeechList.h"
#include "ui/SpeechPanel.h"
#include "ui/StoreFollower.h"
#include "ui/StoreRootChoice.h"
#include "ui/StoredLook.h"
#include "ui/SubcatBar.h"
#include "ui/TitleDialog.h"
#include "ui/TrimWorkingSet.h"
#include "ui/WindowCommands.h"
#include "ui/WindowControls.h"
#include "ui/WindowHost.h"
#include "ui/WindowLayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <utility>

using settings::SettingKey;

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
    : QWidget(parent), paths_(paths) {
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
    // The long text's fill and the session's view of the editor come before the session.
    editorFill_ = new EditorFill(*editor, this);
    view_ = new EditorView(*editor, *editorFill_, *host_, *this);
    session_ = std::make_unique<session::Session>(*view_);
    session_->setHistoryFolder(paths.historyDir);
    makePanels();
    titleDialog = new TitleDialog(this);
    host_->setTitleDialog(titleDialog);
    look_ = std::make_unique<StoredLook>(*this, *layout_, *titleDialog);
    notice = new Notice(this, editor);
    makeEditorParts(paths);
    connectHandlers();
    boardTools_ =
        new BoardTools(*this, *editor, *toolbar, *host_, [this](const QString& text) { showNotice(text); });
    connect(commands_, &WindowCommands::textCopied, boardTools_, &BoardTools::checkAfterCopy);
}

MainWindow::~MainWindow() = default;

void MainWindow::bindControls() {
    speechList = bound<SpeechList>(*this, "Canned");
    editor = bound<QPlainTextEdit>(*this, "Canned2");
    copyButton = bound<QPushButton>(*this, "Button1");
    subcatBox = bound<DropDownCombo>(*this, "SubcatList");
    phpbbButton = bound<QPushButton>(*this, "Button6");
    previewButton = bound<QPushButton>(*this, "P");
    aboutButton = bound<QPushButton>(*this, "Button5");
    forumBox = bound<DropDownCombo>(*this, "Forum");
    languageBox = bound<DropDownCombo>(*this, "Langue2");
}

void MainWindow::makePanels() {
    session::Session& session = *session_;
    toolbar = new MarkupToolbar(*this, *editor, *host_);
    subcats = new SubcatBar(*this, session, *host_);
    forums = new ForumPanel(*this, session, *host_);
    speeches = new SpeechPanel(*this, session, *host_, searchPromptShown);
    connectForumPanel();
    connectSpeechPanel();
    board_ = new ForumBoard(
        *forums, *toolbar, session, *host_, [this](const QString& text) { showNotice(text); }, this);
    new HistoryPanel(*this, session, *host_, *editor); // the window owns it
    setTabOrderChain();
}

void MainWindow::makeEditorParts(const AppPaths& paths) {
    keeper_ = new JournalKeeper(*host_, *session_, paths.recoveryDir,
                                {this, [this] { return editorText(); },
                                 [this] { return session_->subcatOpen(); }, [this] { return isSaving(); },
                                 [this](const QString& path) { emit textWritten(path); },
                                 [this](const QString& forum, const QString& speech, const QString& subcat) {
                                     showRestoredText(forum, speech, subcat);
                                 }},
                                this);
    commands_ = new WindowCommands(
        *this, *host_, *session_,
        {editor, speechList, toolbar, view_, editorFill_, keeper_,
         [this](const QString& text) { showNotice(text); },
         [this](const QString& text) { notice->showText(text, Notice::Weight::Passing); }, &paths_});
    follower_ = new StoreFollower(
        *host_, *session_, {forumBox, speechList, editor, toolbar, subcats, subcatBox, editorFill_},
        [this](const QString& text) { showNotice(text); }, [this] { return host_->handlerRunning(); }, this);
    speeches->setStoreWatcher(&follower_->watcher());
    auto* saveFailure =
        new SaveFailure(*host_, *session_,
                        {this, [this] { return editorText(); }, [this] { return keeper_->keepAside(); },
                         [this](const QString& text) { showNotice(text); }},
                        this);
    speeches->setSaveFailure(saveFailure);
    forums->setSaveFailure(saveFailure);
}

void MainWindow::connectHandlers() {
    // A handler acts on the editor's whole text, never on a part still to come; afterwards the watcher
    // follows what it opened or wrote.
    host_->setHandlerHooks([this] { editorFill_->finish(); },
                           [this] {
                               if (created_)
                                   follower_->follow();
                           });
    // The list's width is remembered once the window has started.
    connect(layout_, &WindowLayout::relaidOut, this, [this] {
        if (created_)
            look_->writeListWidth(*host_);
    });
    // A close that could not save lets the next close go once the journal holds the text; a text
    // changed since then is protected again.
    connect(editor, &QPlainTextEdit::textChanged, this, [this] {
        closeSaveFailed_ = false;
        keeper_->textEdited();
    });
    connect(toolbar, &MarkupToolbar::entered, commands_, &WindowCommands::applyEnablingRule);
    connect(view_, &EditorView::filesWereChanged, keeper_, [this] { keeper_->update(); });
    connect(view_, &EditorView::textWritten, this, &MainWindow::textWritten);
    connect(view_, &EditorView::versionKept, follower_, &StoreFollower::versionKept);
    connect(view_, &EditorView::writtenBack, follower_, &StoreFollower::writtenBack);
    connect(view_, &EditorView::readOnlyShown, commands_, &WindowCommands::tellReadOnly);
}

void MainWindow::connectForumPanel() {
    connect(forums, &ForumPanel::forumOpened, this, [this](store::ForumListing& listing) {
        subcats->show();
        editor->clear();
        // Nothing is open: text typed now would belong to no speech, and no tag has a text to go into.
        editor->setEnabled(false);
        toolbar->setEnabled(false);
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
        commands_->applyEnablingRule();
    });
    connect(speeches, &SpeechPanel::selectionLost, this, [this] {
        editor->setEnabled(false);
        toolbar->setEnabled(false);
    });
    connect(speeches, &SpeechPanel::speechAdded, this, [this] {
        subcats->show();
        commands_->applyEnablingRule();
        editor->setFocus();
    });
    connect(speeches, &SpeechPanel::speechDeleted, this, [this] {
        editor->clear();
        // Nothing is open any more: the editor and the toolbar both say so.
        editor->setEnabled(false);
        toolbar->setEnabled(false);
        subcats->show();
        // The unsaved text was dropped with the speech: the journal lets it go too.
        keeper_->update();
    });
    connect(speeches, &SpeechPanel::copyRequested, this, [this] {
        if (host_->forumShown())
            commands_->copyText();
    });
    connect(forumBox, &QComboBox::currentIndexChanged, speeches, &SpeechPanel::showListHint);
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

void MainWindow::applyLanguageTexts() {
    qtTranslations_.use(languageBox->currentText());
    toolbar->applyLanguage();
    applyControlCaptions(*this, [this](TextKey key) { return host_->textFor(key); });
    speeches->applyLanguage();
    commands_->applyLanguage();
    titleDialog->okCaption = host_->textFor(TextKey::Confirm);
    titleDialog->cancelCaption = host_->textFor(TextKey::Cancel);
    follower_->applyVersionPattern();
}

void MainWindow::languageChanged() {
    applyLanguageTexts();
    searchPromptShown = true;
    host_->writeSetting(SettingKey::Language, languageBox->currentText());
}

void MainWindow::showNotice(const QString& text) {
    notice->showText(text);
}

bool MainWindow::openText(const QString& forum, const QString& speech, const QString& subcat) {
    bool opened = false;
    host_->runHandler([&] { opened = openTextNow(forum, speech, subcat); });
    return opened;
}

bool MainWindow::openTextNow(const QString& forum, const QString& speech, const QString& subcat) {
    if ((forum != session_->forum() || !forums->forumShown()) && !forums->pick(forum))
        return false;
    if (!speeches->selectByName(speech))
        return false;
    return subcat.isEmpty() || subcats->choose(subcat);
}

void MainWindow::showRestoredText(const QString& forum, const QString& speech, const QString& subcat) {
    // The forum folder or the speech may be new: the boxes learn of them now, not when the watcher
    // next reports.
    if (forumBox->indexOfName(forum) < 0)
        forumBox->addSorted(forum);
    else if (session_->forum() == forum && forumBox->currentIndex() >= 0 &&
             speechList->indexOfName(speech) < 0)
        speechList->add(speech);
    openTextNow(forum, speech, subcat);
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

void MainWindow::offerRecovery() {
    keeper_->offerRecovery();
}

void MainWindow::setJournalDelay(int milliseconds) {
    keeper_->setDelay(milliseconds);
}

RecoveryJournal& MainWindow::journal() {
    return keeper_->journal();
}

store::StoreWatcher& MainWindow::storeWatcher() {
    return follower_->watcher();
}

QString MainWindow::editorText() const {
    return view_->editorText();
}

bool MainWindow::isSaving() const {
    return view_->isSaving();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layout_->resized();
}

bool MainWindow::start() {
    // The interface font was chosen when the controls were made. The window already has a taskbar entry
    // of its own and double-buffered painting here, so nothing else is to be arranged for them.
    setWindowTitle(QStringLiteral("Parlokeeper ") + QLatin1String(kParlokeeperVersion));
    layout_->layoutListAndEditor();
    searchPromptShown = true;
    // Placed now, so that a message shown during start-up stands where the window will appear.
    look_->centreOnScreen();

    if (settings::LanguageFile::isMissing(paths_.languagesFile)) {
        host_->showMessage(settings::LanguageFile::missingCatalogueMessage());
        return false;
    }

    // A settings write that the system refuses stops the start-up there; the window opens as it is.
    host_->runHandler([this] { startUpSettings(); });
    created_ = true;
    follower_->follow();
    return true;
}

void MainWindow::startUpSettings() {
    host_->openFiles(paths_.configFile, paths_.languagesFile);
    settings::SettingsFile& ini = *host_->settingsFile();
    settings::LanguageFile& languages = *host_->languageFile();
    // No disk flush before the first paint.
    ini.holdWrites();
    const QList<SettingKey> defaulted =
        settings::writeStartUpDefaults(ini, [this, &languages](SettingKey key) {
            switch (key) {
            case SettingKey::StoreRoot:
                return settings::storedRootText(paths_.defaultStoreRoot, paths_.storeBaseDir);
            case SettingKey::Language:
                return settings::firstRunLanguage(
                    settings::profileFolder(),
                    settings::desktopLanguage(QLocale::system(), languages.languages()));
            default:
                return QString();
            }
        });

    const QString root = settings::setupStoreRoot(ini, {paths_.storeBaseDir, paths_.defaultStoreRoot});
    session_->setStoreRoot(usableStoreRoot(this, host_->dialogs(), ini, languages, root, paths_));
    forumBox->addAllSorted(store::ListForumFolders(session_->storeRoot()));
    forumBox->setCurrentIndex(-1);
    session_->setForum(settings::readText(ini, SettingKey::LastForum));

    languageBox->addItems(languages.languages());
    languageBox->setCurrentIndex(
        languageBox->indexOfIgnoreCase(settings::readText(ini, SettingKey::Language)));

    openLastForum();
    settings::write(ini, SettingKey::Language, languageBox->currentText());
    applyLanguageTexts();
    look_->apply(ini, !defaulted.contains(SettingKey::Splitter));
    toolbar->chooseProfile(settings::readNumber(ini, SettingKey::Profile));
    session_->setHistoryCap(qint64(qMax(1, settings::readNumber(ini, SettingKey::HistoryCap))) << 20);
    boardTools_->showLivePreview(settings::readNumber(ini, SettingKey::LivePreview) == 1);

    // Also with an empty list: nothing is open, so ">>", "ab|" and "-" have nothing to act on.
    subcats->show();
    TrimWorkingSet();
}

void MainWindow::openLastForum() {
    session_->setForum(forums->startForum(session_->forum()));
    // A hand-edited name such as ".." or "a/b" would list and save texts outside the store.
    if (!session_->forum().isEmpty() && store::IsUsableExistingName(session_->forum()) &&
        QFileInfo(session_->storeRoot() + session_->forum()).isDir()) {
        toolbar->setEnabled(true);
        // Exactly the folder that is listed: "Aide" and "aide" can both exist on this system.
        const int row = forumBox->indexOfName(session_->forum());
        forumBox->setCurrentIndex(row);
        // Nothing is open yet: there is nothing to save, and so nothing to fail.
        store::ForumListing listing;
        (void)session_->openForum(row >= 0 ? forumBox->itemText(row) : session_->forum(), &listing);
        follower_->showForumListing(std::move(listing));
        board_->showOpenForum();
    } else {
        speechList->clear();
        toolbar->setEnabled(false);
        // Said once the window shows, over it, when the language's texts are known.
        startMessage_ = TextKey::ChooseForumAtStart;
    }
    if (speechList->itemIndex() < 0) {
        editor->setEnabled(false);
        toolbar->setEnabled(false);
    }
}

void MainWindow::writeHeldSettings() {
    settings::SettingsFile* ini = host_->settingsFile();
    if (ini && ini->holdsWrites())
        ini->writeHeldValues();
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Queued from the first paint, so that it runs once this paint has reached the screen.
    if (!heldSettingsQueued_ && host_->settingsFile() && host_->settingsFile()->holdsWrites()) {
        heldSettingsQueued_ = true;
        QTimer::singleShot(0, this, [this] { host_->runHandler([this] { writeHeldSettings(); }); });
    }
}

void MainWindow::showStartMessage() {
    if (!startMessage_)
        return;
    // Not over another question (a recovery offer): after it.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(100, this, &MainWindow::showStartMessage);
        return;
    }
    const TextKey key = *std::exchange(startMessage_, std::nullopt);
    const QString text = host_->textFor(key);
    // A catalogue without the start-up text says what adding a speech without a forum says.
    host_->showMessage(text.isEmpty() ? host_->textFor(TextKey::ChooseForumFirst) : text);
}

void MainWindow::showEvent(QShowEvent* event) {
    if (startMessage_)
        QTimer::singleShot(0, this, &MainWindow::showStartMessage);
    if (!centred_ && !(windowState() & Qt::WindowMaximized)) {
        centred_ = true;
        look_->centreOnScreen();
    }
    QWidget::showEvent(event);
}

bool MainWindow::closeDown() {
    editorFill_->finish();
    const bool saved = host_->showOutcome(session_->save());
    if (!saved) {
        // The text is still in the editor, and goes to the journal before the window may go. The
        // first such close keeps the window open, so that the user can still save it; the next one
        // closes, the text waiting in the journal for the next start.
        bool kept = false;
        host_->runHandler([&] { kept = keeper_->writeEntry().isEmpty(); });
        if (!kept) {
            host_->showMessage(host_->textFor(TextKey::RecoveryImpossible));
            closeSaveFailed_ = false;
            return false;
        }
        if (!closeSaveFailed_) {
            host_->showMessage(host_->textFor(TextKey::RecoveryKeptAside));
            closeSaveFailed_ = true;
            return false;
        }
    } else {
        host_->runHandler([this] { keeper_->update(); });
    }
    keeper_->stop();
    if (settings::SettingsFile* ini = host_->settingsFile()) {
        host_->runHandler([this, ini] {
            writeHeldSettings();
            settings::writeCloseValues(*ini, [this](SettingKey key) { return closeValue(key); });
        });
    }
    host_->closeFiles();
    // Only the preview page this run wrote goes; a test.html of the user's stays.
    commands_->removePreview();
    return true;
}

std::optional<int> MainWindow::closeValue(SettingKey key) const {
    // With no dialect chosen, the stored one stays.
    if (key == SettingKey::Profile)
        return toolbar->chosenProfile();
    return look_->closeValue(key);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!created_) {
        QWidget::closeEvent(event);
        return;
    }
    // A close asked while a long text is being saved comes once the save is over (and, if the save
    // failed, asks again like any close whose save failed).
    if (isSaving()) {
        view_->closeWhenSaved();
        event->ignore();
        return;
    }
    if (!closeDown()) {
        event->ignore();
        return;
    }
    created_ = false;
    QWidget::closeEvent(event);
}
