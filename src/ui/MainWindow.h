#pragma once

#include "settings/AppPaths.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class CannedList;
class Dialogs;
class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class SplitterBar;
class TForm2;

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
    QComboBox* SubcatList = nullptr;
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
    QComboBox* Forum = nullptr;
    QPushButton* Ajouter2 = nullptr;
    QPushButton* Modifier2 = nullptr;
    QPushButton* Supprimer2 = nullptr;
    QComboBox* Langue2 = nullptr;

    QMenu* PopupMenu1 = nullptr; // further tags
    QMenu* PopupMenu2 = nullptr; // the canned list's menu
    QMenu* PopupMenu3 = nullptr; // markup dialects, in "Profile" order
    QAction* AjouterunCannedSpeech1 = nullptr;
    QAction* SupprimerleCannedSpeech1 = nullptr;
    QAction* RenommerleCannedSpeech1 = nullptr;
    QAction* CopierleCanned1 = nullptr;

    TForm2* Form2 = nullptr; // the title dialog

    // --- Shared state ----------------------------------------------------------------------------
    QString StoreRoot;     // ends in the separator
    QString CurrentForum;  // empty when none
    QString CurrentCanned; // empty when none
    int ScalePercent = 100;
    bool SearchPromptShown = false;

    const AppPaths& paths() const { return paths_; }
    Dialogs& dialogs() { return dialogs_; }

    // --- Layout ----------------------------------------------------------------------------------
    void FormResize();
    // Places the list, the splitter and the editor from the client size (start-up step).
    void layoutListAndEditor();
    // Scales every control, the fonts and the list's item height by percent / 100.
    void scaleBy(int percent);
    // The canned list's width limits, as the resize rules set them.
    int cannedMinWidth() const { return cannedMinWidth_; }
    int cannedMaxWidth() const { return cannedMaxWidth_; }
    int cannedMaxHeight() const { return cannedMaxHeight_; }
    void setCannedWidth(int width);

    // The editor and the markup toolbar are enabled exactly while an entry of the list is selected.
    void ApplyEnablingRule();

    // Runs a handler body; a file error stops it and is shown in a plain message box.
    void runHandler(const std::function<void()>& body);

    // A plain message box captioned "Parlokeeper".
    void ShowMessage(const QString& text);

    void Button5Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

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
    void setTabOrderChain();
    void anchor(QWidget* widget, bool right, bool bottom);
    void recordAnchorGaps();
    void applyAnchors();
    void dockCanned();
    void onSplitterDragged(int wantedWidth);
    void writeSplitterSetting();

    AppPaths paths_;
    Dialogs& dialogs_;
    std::vector<Anchored> anchored_;
    int cannedMinWidth_ = 0;
    int cannedMaxWidth_ = 100000;
    int cannedMaxHeight_ = 100000;
    bool created_ = false;
};
