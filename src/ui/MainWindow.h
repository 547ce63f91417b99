#pragma once

#include "settings/AppPaths.h"
#include "settings/TextKeys.h"
#include "store/TextFile.h"
#include "ui/Dialogs.h"
#include "ui/RecoveryJournal.h"
#include "ui/SavedTexts.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace store {
struct OpResult;
}

class CannedList;
class DropDownCombo;
class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class SplitterBar;
class TForm2;

// The font of the window and the title dialog.
QFont interfaceFont();

namespace markup {
struct ButtonLook;
enum class Command;
} // namespace markup

namespace settings {
class LanguageFile;
class SettingsFile;
} // namespace settings

// The program's main window. Every control is a public member named like its Qt object name, so that
// the handlers of every feature (and the tests) reach them directly.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // paths: where configuration.ini, langues.ini and the default store root are. dialogs: every modal
    // interaction. Nothing is read from disk until FormCreate.
    TForm1(const AppPaths& paths, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    // The start-up sequence. Returns false when the program must end at once (langues.ini is missing).
    bool FormCreate();

    // --- Controls --------------------------------------------------------------------------------
    CannedList* Canned = nullptr;
    SplitterBar* Splitter = nullptr;
    QPlainTextEdit* Canned2 = nullptr;
    QPushButton* Button1 = nullptr; // copy
    DropDownCombo* SubcatList = nullptr;
    QPushButton* subcatinc = nullptr; // next sub-category
    QPushButton* Button3 = nullptr;   // add sub-category
    QPushButton* Button4 = nullptr;   // rename sub-category
    QPushButton* Button2 = nullptr;   // delete sub-category
    QPushButton* Button6 = nullptr;   // phpBB
    QPushButton* P = nullptr;         // preview
    QPushButton* Button5 = nullptr;   // about

    QGroupBox* BBCode = nullptr; // the markup toolbar
    QPushButton* b = nullptr;
    QPushButton* i = nullptr;
    QPushButton* u = nullptr;
    QPushButton* Couleur = nullptr;
    QPushButton* List2 = nullptr;
    QPushButton* Crochet = nullptr;
    QPushButton* Img = nullptr;
    QPushButton* Button7 = nullptr; // dialect
    QPushButton* Quote = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* URL = nullptr;
    QPushButton* Code = nullptr;
    QPushButton* Taille = nullptr;
    QPushButton* List = nullptr;

    QPushButton* Precedent = nullptr;
    QLineEdit* Recherche = nullptr;
    QPushButton* Suivant = nullptr;

    QGroupBox* ForumsEtLangues = nullptr;
    DropDownCombo* Forum = nullptr;
    QPushButton* Ajouter2 = nullptr;
    QPushButton* Modifier2 = nullptr;
    QPushButton* Supprimer2 = nullptr;
    DropDownCombo* Langue2 = nullptr;

    QMenu* PopupMenu1 = nullptr; // further tags
    QMenu* PopupMenu2 = nullptr; // the canned list's menu
    QMenu* PopupMenu3 = nullptr; // markup dialects, in "Profile" order, checkable and exclusive
    QAction* AjouterunCannedSpeech1 = nullptr;
    QAction* SupprimerleCannedSpeech1 = nullptr;
    QAction* RenommerleCannedSpeech1 = nullptr;
    QAction* CopierleCanned1 = nullptr;

    TForm2* Form2 = nullptr; // the title dialog; ValiderC and AnnulerC live there

    // --- Shared state ----------------------------------------------------------------------------
    QString StoreRoot;     // ends in the separator
    QString CurrentForum;  // empty when none
    QString CurrentCanned; // empty when none
    int ScalePercent = 100;
    bool SearchPromptShown = false;
    // The encoding of the last file read into the editor; every write of the editor uses it.
    store::TextEncoding EditorEncoding = store::TextEncoding::Utf8;

    const AppPaths& paths() const { return paths_; }
    Dialogs& dialogs() { return dialogs_; }
    settings::SettingsFile* settingsFile() { return settingsFile_.get(); }
    settings::LanguageFile* languageFile() { return languageFile_.get(); }

    // --- Language --------------------------------------------------------------------------------
    using TextKey = settings::TextKey;
    // The text of key in the language chosen in Langue2; empty when missing.
    QString LanguageText(TextKey key) const;
    // The message that says why a store operation failed; empty for Done and SystemError.
    QString outcomeMessage(const store::OpResult& result) const;
    void ApplyLanguageTexts();
    void Langue2Change();
    // The confirmation dialog whose Yes and No carry the catalogue's texts.
    MessageButton MessageDlgF(const QString& Msg, const QString& Title, MessageKind DlgType,
                              MessageButtons Buttons);

    // --- Store binding ---------------------------------------------------------------------------
    QString textFilePath(const QString& name) const; // StoreRoot + CurrentForum + sep + name + ".txt"
    QString subcatFilePath(const QString& name, const QString& sub) const;
    void loadEditorFromText(const QString& name); // the ".txt" load: the editor keeps its text on failure
    void saveEditorToText(const QString& name);
    void LoadEditorFrom(const QString& name, const QString& sub);
    void SaveEditorTo(const QString& name, const QString& sub);
    void SaveCurrentText();
    bool FillSubcatList(const QString& name);
    void RefreshSubcats();
    void EnableSubcatControls();
    void DisableSubcatControls();
    bool subcatControlsEnabled() const;
    QString shownSubcat() const;
    // The file that the open text belongs to: the shown sub-category's, else the speech's ".txt" file;
    // empty when nothing is open.
    QString openTextPath() const;
    // True while the editor's text differs from what its file holds.
    bool hasUnsavedText() const;

    // --- Recovery journal ------------------------------------------------------------------------
    // Offers, one by one, the unsaved texts that earlier runs left in the journal.
    void offerRecovery();
    // How long after the last edit the unsaved text goes to the journal.
    void setJournalDelay(int milliseconds);
    RecoveryJournal& journal() { return journal_; }

    // --- Canned speeches -------------------------------------------------------------------------
    // The selection change of a click (also the search's jump).
    void SelectCanned(int k);
    // The editor and the markup toolbar are enabled exactly while an entry of the list is selected.
    void ApplyEnablingRule();

    // --- Handlers --------------------------------------------------------------------------------
    void ForumChange();
    void Ajouter2Click();
    void Modifier2Click();
    void Supprimer2Click();

    void CannedMouseDown(Qt::MouseButton button, QPoint position);
    void CannedClick(int row);
    void AjouterunCannedSpeech1Click();
    void SupprimerleCannedSpeech1Click();
    void RenommerleCannedSpeech1Click();
    void reloadEditor(); // Ctrl+O

    void SubcatListDropDown();
    void SubcatListChange(int row);
    void subcatincClick();
    void Button3Click();
    void Button4Click();
    void Button2Click();

    void Button5Click();

    // --- Layout ----------------------------------------------------------------------------------
    void FormResize();
    // Places the list, the splitter and the editor from the client size (start-up step).
    void layoutListAndEditor();
    // Scales every control, the fonts and the list's item height by percent / 100.
    void scaleBy(int percent);
    int cannedMinWidth() const { return cannedMinWidth_; }
    int cannedMaxWidth() const { return cannedMaxWidth_; }
    int cannedMaxHeight() const { return cannedMaxHeight_; }
    void setCannedWidth(int width);

    // Runs a handler body; a file or settings error stops it and is shown in a plain message box.
    // Returns false when it stopped on an error.
    bool runHandler(const std::function<void()>& body);

    // A plain message box captioned "Parlokeeper".
    void ShowMessage(const QString& text);
    // Asks one line in the title dialog, starting from `start`; nothing when the user cancels.
    std::optional<QString> askTitle(const QString& start, const QString& caption);

    // The close sequence; returns false when the window must stay open (the open text could not be
    // saved).
    bool FormClose();

    // --- Markup toolbar, preview, phpBB check, list search, clipboard -----------------------------
    // Replaces the editor's selection by A + selection + B; the caret lands right after B.
    void AddBBCode(const QString& A, const QString& B);
    // A toolbar button or an item of PopupMenu1, named like its control ("b", "Couleur", "left1"...).
    void markupCommand(markup::Command command);
    // A click on the dialect item at index (0 "BBcode" to 5 "Muxxu") of PopupMenu3.
    void PopupMenu3Click(int index);
    void Button7Click();
    void ListClick();
    void BBCodeEnter();
    void PClick();
    void Button6Click();
    // The index of a matching entry of Canned, or -1. Neither flag: from the top; backward: before the
    // selection; forward: after it.
    int FindInList(const QString& text, bool backward, bool forward) const;
    void RechercheChange();
    void RechercheClick();
    void SuivantClick();
    void PrecedentClick();
    void copyEditorText();
    // The editor's text exactly as typed: no-break spaces stay, paragraphs end in line feeds.
    QString editorText() const;
    void CopierleCanned1Click();
    void CannedDblClick();
    void Canned2Enter();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Anchored {
        QWidget* widget;
        bool right;  // keeps its distance to the right edge (else to the left)
        bool bottom; // keeps its distance to the bottom edge (else to the top)
        int rightGap;
        int bottomGap;
    };

    void createControls();
    void createMenus();
    void connectHandlers();
    void setTabOrderChain();
    void anchor(QWidget* widget, bool right, bool bottom);
    void recordAnchorGaps();
    void applyAnchors();
    void dockCanned();
    void applyResizeRules();
    void relayoutWhileHidden();
    void onSplitterDragged(int wantedWidth);
    void writeSplitterSetting();
    void startUpSettings();
    void centreOnScreen();
    void applyProfile(int index);
    int markedProfile() const;
    void selectSubcat(int row);
    // Shows why a store operation failed (the forbidden-characters message, else failureText's text);
    // true when it failed.
    bool reportFailure(const store::OpResult& result, TextKey failureText);
    bool canTakeName(const QString& name); // shows the forbidden-characters message when not
    void showLoadedText(const QString& path, const store::TextFileContent& content);
    void writeEditorText(const QString& path, const QString& text);
    // Writes this run's journal entry now while the text is unsaved, clears it otherwise. Returns false
    // when unsaved text could not be written to the journal (told once per run).
    bool updateJournal();
    // Writes the open text to this run's journal entry; returns the reason of a failure, else empty.
    QString writeJournalEntry();
    void offerRecoveryEntry(const RecoveryEntry& entry);
    void restoreRecoveryEntry(const RecoveryEntry& entry, const QString& speech, const QString& subcat);
    QString recoveredSpeechName(const RecoveryEntry& entry) const;
    void buildPopupMenu1();
    QString captionInLanguage(const markup::ButtonLook& button) const;
    void connectToolbarAndTools();

    AppPaths paths_;
    Dialogs& dialogs_;
    std::unique_ptr<settings::SettingsFile> settingsFile_;
    std::unique_ptr<settings::LanguageFile> languageFile_;
    std::vector<Anchored> anchored_;
    int cannedMinWidth_ = 0;
    int cannedMaxWidth_ = 100000;
    int cannedMaxHeight_ = 100000;
    bool created_ = false;
    bool centred_ = false;
    bool closeSaveFailed_ = false;
    bool settingsWriteReported_ = false;
    QString shownSubcat_;           // the sub-category whose text the editor holds
    QColor lastColour_ = Qt::black; // the colour chooser starts from the last colour picked
    SavedTexts savedTexts_;
    RecoveryJournal journal_;
    QTimer* journalTimer_ = nullptr;
    bool journalFailureReported_ = false;
};
