// Start-up and close of the main window.
#include "ui/MainWindow.h"

#include "ui/ForumBoard.h"
#include "ui/JournalKeeper.h"
#include "ui/SubcatBar.h"

#include "Version.h"
#include "ui/MarkupToolbar.h"

#include "settings/LanguageFile.h"
#include "settings/PortableRoot.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"
#include "settings/Startup.h"
#include "store/FileError.h"
#include "store/Names.h"
#include "store/Operations.h"
#include "store/Paths.h"
#include "store/Scan.h"
#include "ui/DropDownCombo.h"
#include "ui/EditorFill.h"
#include "ui/FailureText.h"
#include "ui/Rounding.h"
#include "ui/SpeechList.h"
#include "ui/StoreFollower.h"
#include "ui/StoreRootChoice.h"
#include "ui/TitleDialog.h"
#include "ui/TrimWorkingSet.h"
#include "ui/WindowHost.h"
#include "ui/WindowLayout.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <exception>
#include <new>
#include <utility>

using settings::SettingKey;

bool MainWindow::start() {
    // The interface font was chosen when the controls were made. The window already has a taskbar entry
    // of its own and double-buffered painting here, so nothing else is to be arranged for them.
    setWindowTitle(QStringLiteral("Parlokeeper ") + QLatin1String(kParlokeeperVersion));
    layout_->layoutListAndEditor();
    searchPromptShown = true;
    // Placed now, so that a message shown during start-up stands where the window will appear.
    centreOnScreen();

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
    session_.setStoreRoot(usableStoreRoot(this, host_->dialogs(), ini, languages, root, paths_));
    forumBox->addAllSorted(store::ListForumFolders(session_.storeRoot()));
    forumBox->setCurrentIndex(-1);
    session_.setForum(settings::readText(ini, SettingKey::LastForum));

    languageBox->addItems(languages.languages());
    languageBox->setCurrentIndex(
        languageBox->indexOfIgnoreCase(settings::readText(ini, SettingKey::Language)));

    openLastForum();
    settings::write(ini, SettingKey::Language, languageBox->currentText());
    applyLanguageTexts();
    applyStoredLook(ini, !defaulted.contains(SettingKey::Splitter));
    toolbar->chooseProfile(settings::readNumber(ini, SettingKey::Profile));

    // Also with an empty list: nothing is open, so ">>", "ab|" and "-" have nothing to act on.
    subcats->show();
    TrimWorkingSet();
}

void MainWindow::openLastForum() {
    // A hand-edited name such as ".." or "a/b" would list and save texts outside the store.
    if (!session_.forum().isEmpty() && store::IsUsableExistingName(session_.forum()) &&
        QFileInfo(session_.storeRoot() + session_.forum()).isDir()) {
        toolbar->setEnabled(true);
        // Exactly the folder that is listed: "Aide" and "aide" can both exist on this system.
        const int row = forumBox->indexOfName(session_.forum());
        forumBox->setCurrentIndex(row);
        // Nothing is open yet: there is nothing to save, and so nothing to fail.
        store::ForumListing listing;
        (void)session_.openForum(row >= 0 ? forumBox->itemText(row) : session_.forum(), &listing);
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

void MainWindow::applyStoredLook(settings::SettingsFile& ini, bool listWidthStored) {
    const int fontSize = settings::readFontSize(ini);
    if (fontSize != 0) {
        QFont font = editor->font();
        font.setPointSize(fontSize);
        editor->setFont(font);
    }

    // The designed window and its controls are scaled first; the stored size is the size the window had
    // at the last close, already scaled, so it is applied as it is rather than scaled at every start.
    const int scalePercent = settings::readScale(ini);
    layout_->scalePercent = scalePercent;
    if (scalePercent != 100 && scalePercent != 0) {
        layout_->scaleBy(scalePercent);
        titleDialog->setScalePercent(scalePercent);
        speechList->setItemHeight(
            roundHalfEven(static_cast<long long>(speechList->itemHeight()) * scalePercent, 100));
    }
    const settings::WindowState state = settings::readWindowState(ini, height(), width());
    if (state.maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        resize(std::max(state.width, minimumWidth()), std::max(state.height, minimumHeight()));
    }
    layout_->relayoutWhileHidden();

    // A list width written as a default at this start stays the one the layout gave.
    if (listWidthStored)
        layout_->setListWidth(settings::readNumber(ini, SettingKey::Splitter, speechList->width()));
}

void MainWindow::centreOnScreen() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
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
        centreOnScreen();
    }
    QWidget::showEvent(event);
}

bool MainWindow::closeDown() {
    editorFill_->finish();
    const bool saved = host_->showOutcome(session_.save());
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
    previewFile_.removeIfOurs();
    return true;
}

std::optional<int> MainWindow::closeValue(SettingKey key) const {
    switch (key) {
    case SettingKey::Height:
        return height();
    case SettingKey::Width:
        return width();
    case SettingKey::Maximized:
        return isMaximized() ? 1 : 0;
    case SettingKey::Splitter:
        return speechList->width();
    case SettingKey::Profile:
        // With no dialect chosen, the stored one stays.
        return toolbar->chosenProfile();
    default:
        return std::nullopt;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!created_) {
        QWidget::closeEvent(event);
        return;
    }
    // A close asked while a long text is being saved comes once the save is over (and, if the save
    // failed, asks again like any close whose save failed).
    if (isSaving()) {
        closeAfterAside_ = true;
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

void MainWindow::writeSplitterSetting() {
    if (!host_->settingsFile())
        return;
    try {
        settings::write(*host_->settingsFile(), SettingKey::Splitter, speechList->width());
    } catch (const store::FileError& error) {
        // Resizing writes at every step; a refused write is told once, not at every pixel.
        host_->tellSettingsFailure(error);
    }
}
