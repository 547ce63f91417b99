#pragma once

#include "settings/AppPaths.h"
#include "settings/TextKeys.h"
#include "ui/QtTranslations.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class BoardTools;
class Dialogs;
class DropDownCombo;
class EditorFill;
class EditorView;
class ForumBoard;
class ForumPanel;
class JournalKeeper;
class MarkupToolbar;
class Notice;
class QPlainTextEdit;
class QPushButton;
class RecoveryJournal;
class SpeechList;
class SpeechPanel;
class StoreFollower;
class StoredLook;
class SubcatBar;
class TitleDialog;
class WindowCommands;
class WindowHost;
class WindowLayout;
struct PickerLink;

namespace session {
class Session;
}
namespace settings {
class SettingsFile;
enum class SettingKey;
} // namespace settings
namespace store {
class StoreWatcher;
}

class MainWindow;

// The picker's view of the window.
PickerLink pickerLinkOf(MainWindow& window);

// The program's main window: builds its controls from the control table, runs start-up and close, and
// joins the panels that own the controls (docs/names.md maps the controls' object names). What is open
// lives in the session; the panels change it and the window makes the others follow.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // paths: where configuration.ini, langues.ini and the default store root are. dialogs: every modal
    // interaction. Nothing is read from disk until start().
    MainWindow(const AppPaths& paths, Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence. Returns false when the program must end at once (langues.ini is missing).
    bool start();

    // Shows a text as the user would reach it: picks the forum, selects the speech and chooses the
    // sub-category (none when `subcat` is empty), each step through its own handler, so that each saves
    // the open text first. Names match exactly: "Aide" and "aide" can both exist. Runs as a handler (an
    // error is told); false when a step stopped or a name is not there.
    bool openText(const QString& forum, const QString& speech, const QString& subcat);

    // What is open and where the editor's text goes.
    const session::Session& session() const { return *session_; }
    // Whether the search box shows its prompt (the first click in it clears it).
    bool searchPromptShown = false;
    // The files, the texts of the chosen language, the dialogs and the handlers' guard.
    WindowHost& host() { return *host_; }
    // The places and sizes of the controls, and the scale.
    WindowLayout& windowLayout() { return *layout_; }
    // A short message in the window (not a dialog): it leaves the focus where it is and goes by itself.
    void showNotice(const QString& text);
    // Offers, one by one, the unsaved texts that earlier runs left in the journal.
    void offerRecovery();
    // How long after the last edit the unsaved text goes to the journal.
    void setJournalDelay(int milliseconds);
    RecoveryJournal& journal();
    // The watcher that reports other programs' changes of the store (tests set its settle interval).
    store::StoreWatcher& storeWatcher();
    // The editor's text exactly as typed: no-break spaces stay, paragraphs end in line feeds.
    QString editorText() const;
    // True while a long text's save runs aside.
    bool isSaving() const;

signals:
    // A save point wrote the editor's text to this file of the store.
    void textWritten(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    using TextKey = settings::TextKey;

    void bindControls(); // the members below point at the controls made from the table
    void makePanels();
    void makeEditorParts(const AppPaths& paths);
    void connectHandlers();
    void connectForumPanel();
    void connectSpeechPanel();
    void setTabOrderChain();
    void applyLanguageTexts();
    void languageChanged();
    // openText's steps, inside a handler that runs already.
    bool openTextNow(const QString& forum, const QString& speech, const QString& subcat);
    // Shows a text just restored from the journal, in a forum folder or speech that may be new.
    void showRestoredText(const QString& forum, const QString& speech, const QString& subcat);
    void startUpSettings();
    // Lists the last forum's speeches when its folder is there, else asks the user to choose a forum.
    void openLastForum();
    // The message start-up leaves for the user (no forum to open), shown over the visible window.
    void showStartMessage();
    // The close sequence; returns false when the window must stay open (the open text could not be
    // saved).
    bool closeDown();
    // The window's value of a setting written at close; none keeps the stored one.
    std::optional<int> closeValue(settings::SettingKey key) const;

    // Controls the window itself arranges (tab order, the panels' joints).
    SpeechList* speechList = nullptr;
    QPlainTextEdit* editor = nullptr;
    QPushButton* copyButton = nullptr;
    DropDownCombo* subcatBox = nullptr;
    QPushButton* phpbbButton = nullptr;
    QPushButton* previewButton = nullptr;
    QPushButton* aboutButton = nullptr;
    DropDownCombo* forumBox = nullptr;
    DropDownCombo* languageBox = nullptr;
    TitleDialog* titleDialog = nullptr; // the title dialog; ValiderC and AnnulerC live there
    Notice* notice = nullptr;           // short messages over the editor's bottom, gone by themselves

    // The panels and the parts that follow them.
    SubcatBar* subcats = nullptr;      // the sub-category box and its buttons
    SpeechPanel* speeches = nullptr;   // the canned list, its menu and the search box
    MarkupToolbar* toolbar = nullptr;  // the group box `BBCode` and its menus
    ForumPanel* forums = nullptr;      // the group ForumsEtLangues: its boxes and buttons
    ForumBoard* board_ = nullptr;      // the open forum's own dialect
    BoardTools* boardTools_ = nullptr; // the check before posting
    WindowLayout* layout_ = nullptr;
    WindowCommands* commands_ = nullptr; // the window's buttons and the editor's keys
    EditorFill* editorFill_ = nullptr;   // puts a long text into the editor a piece at a time
    EditorView* view_ = nullptr;         // the editor as the session sees it
    JournalKeeper* keeper_ = nullptr;    // the recovery journal of unsaved texts
    StoreFollower* follower_ = nullptr;  // the lists and the open text follow other programs' writes
    std::unique_ptr<StoredLook> look_;   // the window's look in configuration.ini

    AppPaths paths_;
    std::unique_ptr<WindowHost> host_;
    std::unique_ptr<session::Session> session_;
    QtTranslations qtTranslations_;
    bool created_ = false;
    bool centred_ = false;
    bool heldSettingsQueued_ = false;
    std::optional<TextKey> startMessage_;
    bool closeSaveFailed_ = false;
};
