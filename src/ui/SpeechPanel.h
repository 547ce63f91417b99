#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class PanelHost;
class QAction;
class QLineEdit;
class QMenu;
class SaveFailure;
class QPushButton;
class QWidget;
class SpeechList;

namespace session {
class Session;
}
namespace store {
class StoreWatcher;
}

// The canned list `Canned` with its menu `PopupMenu2`, and the search box `Recherche` with its buttons
// previous `Precedent` and next `Suivant`. The session does the file work; the list changes only after
// it succeeded, and the editor and the sub-category box follow the signals.
class SpeechPanel : public QObject {
    Q_OBJECT
public:
    // Takes the controls from `window`, where the control table made them, and makes the list's menu.
    // `searchPromptShown`: whether the search box shows its prompt, which the first click clears.
    SpeechPanel(QWidget& window, session::Session& session, PanelHost& host, bool& searchPromptShown);

    // The watcher that follows the store: a speech added is told to it, and its listing of the forum
    // stands for the folder when the new name is checked.
    void setStoreWatcher(store::StoreWatcher* watcher) { watcher_ = watcher; }
    // What a selection offers when the open text cannot be saved; without it the failure is told alone.
    void setSaveFailure(SaveFailure* saveFailure) { saveFailure_ = saveFailure; }
    // The search controls in tab order.
    QList<QWidget*> searchTabOrder() const;
    // The menu's captions and the empty list's hint in the chosen language.
    void applyLanguage();
    // The empty list's hint says how to add a speech while a forum is picked.
    void showListHint();

    // The selection change of a click (also the search's jump). False when it stopped at a fault (told).
    bool select(int row);
    // Selects the speech named `name` (spelled exactly, else up to letter case); false when none is.
    bool selectByName(const QString& name);

signals:
    // No speech is open any more after a selection: the editor must show nothing.
    void speechClosed();
    // The list selects the open speech (none when nothing is open).
    void openSpeechShown();
    // A click off every entry: nothing is selected.
    void selectionLost();
    // The speech just added is selected and open.
    void speechAdded();
    // The selected speech went to the trash.
    void speechDeleted();
    // The menu's copy or a double-click on an entry.
    void copyRequested();

private:
    void createMenu(QWidget& window);
    void connectList();
    void connectSearch();
    void pressed(Qt::MouseButton button, QPoint position);
    void clicked(int row);
    void addSpeech();
    void deleteSpeech();
    void renameSpeech();
    // The selected entry for the menu's delete and rename; none after telling what to choose.
    std::optional<int> speechForMenu();
    // The list's menu at the selected entry (Menu key, Shift+F10).
    void openMenu();
    // The index of a matching entry, or -1. Neither flag: from the top; backward: before the selection;
    // forward: after it.
    int find(const QString& text, bool backward, bool forward) const;
    void jumpTo(int row);
    void searchClicked();
    // The search box turns red, with a tooltip saying so, while its text matches no name of the list;
    // the selection stays as it was.
    void markNoMatch(bool nothingFound);

    session::Session& session_;
    PanelHost& host_;
    bool& searchPromptShown_;
    SpeechList* list_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    QPushButton* previousButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    store::StoreWatcher* watcher_ = nullptr;
    SaveFailure* saveFailure_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* addAction_ = nullptr;
    QAction* deleteAction_ = nullptr;
    QAction* renameAction_ = nullptr;
    QAction* copyAction_ = nullptr;
};
