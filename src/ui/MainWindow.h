#pragma once

#include "session/RecoveryJournal.h"
#include "session/Session.h"
#include "settings/AppPaths.h"
#include "settings/TextKeys.h"
#include "store/TextFile.h"
#include "ui/Dialogs.h"
#include "ui/PanelHost.h"
#include "ui/PreviewFile.h"
#include "ui/QtTranslations.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace store {
class StoreWatcher;
}

class SpeechList;
class DropDownCombo;
class ForumBoard;
class Notice;
class EditorFill;
class ForumPanel;
class MarkupToolbar;
class SpeechPanel;
class SubcatBar;
class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class SplitterBar;
class JournalKeeper;
struct PickerLink;
class StoreFollower;
class TitleDialog;
class WindowHost;
class WindowLayout;

namespace settings {
class LanguageFile;
class SettingsFile;
enum class SettingKey;
} // namespace settings

// The program's main window. Controls carry their Qt object names (docs/names.md maps them to the
// members below).
class MainWindow;

// The picker's view of the window.
PickerLink pickerLinkOf(MainWindow& window);

class MainWindow : public QWidget, private session::TextView {
    Q_OBJECT
public:
    // paths: where configuration.ini, langues.ini and the default store root are. dialogs: every modal
    // interaction. Nothing is read from disk until FormCreate.
    MainWindow(const AppPaths& paths, Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence. Returns false when the program must end at once (langues.ini is missing).
    bool start();

    // Shows a text as the user would reach it: picks the forum, selects the speech and chooses the
    // sub-category (none when `subcat` is empty), each step through its own handler, so that each saves
    // the open text first. Names match exactly: "Aide" and "aide" can both exist. Runs as a handler (an
    // error is told); false when a step stopped or a name is not there.
    bool openText(const QString& forum, const QString& speech, const QString& subcat);

private:
    // --- Controls --------------------------------------------------------------------------------
    SpeechList* speechList = nullptr;
    SplitterBar* splitter = nullptr;
    QPlainTextEdit* editor = nullptr;
    QPushButton* copyButton = nullptr; // copy
    DropDownCombo* subcatBox = nullptr;
    QPushButton* nextSubcatButton = nullptr; // next sub-category
    SubcatBar* subcats = nullptr;            // the sub-category box and its buttons
    QPushButton* phpbbButton = nullptr;      // phpBB
    QPushButton* previewButton = nullptr;    // preview
    QPushButton* aboutButton = nullptr;      // about

    SpeechPanel* speeches = nullptr;  // the canned list, its menu and the search box
    MarkupToolbar* toolbar = nullptr; // the group box `BBCode` and its menus

    QGroupBox* forumGroup = nullptr;
    DropDownCombo* forumBox = nullptr;
    ForumPanel* forums = nullptr; // the group ForumsEtLangues: its boxes and buttons
    DropDownCombo* languageBox = nullptr;

    TitleDialog* titleDialog = nullptr; // the title dialog; ValiderC and AnnulerC live there
    ForumBoard* board_ = nullptr;       // the open forum's own dialect
    Notice* notice = nullptr;           // short messages over the editor's bottom, gone by themselves

public:
    // --- Shared state ----------------------------------------------------------------------------
    // What is open and where the editor's text goes.
    const session::Session& session() const { return session_; }
    bool searchPromptShown = false;

    // The files, the texts of the chosen language, the dialogs and the handlers' guard.
    WindowHost& host() { return *host_; }

    using TextKey = settings::TextKey;
    // A short message in the window (not a dialog): it leaves the focus where it is and goes by itself.
    void showNotice(const QString& text);

    // --- Store binding ---------------------------------------------------------------------------
    bool subcatControlsEnabled() const;

    // --- Recovery journal ------------------------------------------------------------------------
    // Offers, one by one, the unsaved texts that earlier runs left in the journal.
    void offerRecovery();
    // How long after the last edit the unsaved text goes to the journal.
    void setJournalDelay(int milliseconds);
    RecoveryJournal& journal();

private:
    void applyLanguageTexts();
    void languageChanged();

    // The editor and the markup toolbar are enabled exactly while an entry of the list is selected.
    void applyEnablingRule();

    // --- Handlers --------------------------------------------------------------------------------
    // The rest of the window follows the forum panel and the speech panel.
    void connectForumPanel();
    void connectSpeechPanel();

    void reloadEditor(); // Ctrl+O
    // Writes the open text now (Ctrl+S).
    void saveNow();

    void showAbout();

public:
    // The watcher that reports other programs' changes of the store (tests set its settle interval).
    store::StoreWatcher& storeWatcher();

    // The places and sizes of the controls, and the scale.
    WindowLayout& windowLayout() { return *layout_; }

    // The editor's text exactly as typed: no-break spaces stay, paragraphs end in line feeds.
    QString editorText() const override;
    // True while a long text's save runs aside.
    bool isSaving() const { return asideDepth_ > 0; }

private:
    // openText's steps, inside a handler that runs already.
    bool openTextNow(const QString& forum, const QString& speech, const QString& subcat);

    // The close sequence; returns false when the window must stay open (the open text could not be
    // saved).
    bool closeDown();

    // --- Preview, phpBB check, list search, clipboard ------------------------------------------
    void showPreview();
    void checkPhpbb();
    void copyEditorText();
    void editorEntered();

signals:
    // A save point wrote the editor's text to this file of the store.
    void textWritten(const QString& path);
    // "Copier", the list menu or a double-click put the editor's text on the clipboard.
    void textCopied(qsizetype characters);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindControls(); // the members below point at the controls made from the table
    void connectControlCommands();
    void connectHandlers();
    void setTabOrderChain();
    void writeSplitterSetting();
    void startUpSettings();
    // Lists the last forum's speeches when its folder is there, else asks the user to choose a forum.
    void openLastForum();
    // The editor's font size, the window's size and scale and the list's width from the settings.
    void applyStoredLook(settings::SettingsFile& ini, bool listWidthStored);
    // What start-up would write (a first start's defaults) goes to configuration.ini in one write once
    // the window is painted, or at close when it never was.
    void writeHeldSettings();
    void centreOnScreen();
    // The message start-up leaves for the user (no forum to open), shown over the visible window.
    void showStartMessage();
    // The window's value of a setting written at close; none keeps the stored one.
    std::optional<int> closeValue(settings::SettingKey key) const;
    // The session's view of the editor.
    void showText(const QString& text) override;
    void filesChanged() override;
    void fileWritten(const QString& path) override { emit textWritten(path); }
    void outsideVersionKept(const QString& versionName) override;
    void readOnlyText(bool readOnly, const QString& path) override;
    void runAside(const std::function<void()>& work) override;
    // Runs `body`, which turns the event loop, as one handler that holds back closes and reports.
    void holdWhile(const std::function<void()>& body);

    // Shows a text just restored from the journal, in a forum folder or speech that may be new.
    void showRestoredText(const QString& forum, const QString& speech, const QString& subcat);
    void connectToolbarAndTools();

    AppPaths paths_;
    std::unique_ptr<WindowHost> host_;
    WindowLayout* layout_ = nullptr;
    bool created_ = false;
    bool centred_ = false;
    bool heldSettingsQueued_ = false;
    std::optional<TextKey> startMessage_;
    bool closeSaveFailed_ = false;
    session::Session session_;
    JournalKeeper* keeper_ = nullptr; // the recovery journal of unsaved texts
    QtTranslations qtTranslations_;
    PreviewFile previewFile_;           // the preview page this run wrote, removed at close if still ours
    EditorFill* editorFill_ = nullptr;  // puts a long text into the editor a piece at a time
    StoreFollower* follower_ = nullptr; // the lists and the open text follow other programs' writes
    // While a long text's save runs aside (see AsideWork.h): a close asked meanwhile waits for its end.
    int asideDepth_ = 0;
    bool closeAfterAside_ = false;
    // The long editor text as last read, until the document changes: several save steps ask for it.
    mutable QString editorCopy_;
    mutable bool editorCopyValid_ = false;
};
