#pragma once

#include <QObject>
#include <QString>

class DropDownCombo;
class PanelHost;
class QGroupBox;
class SaveFailure;
class QPushButton;
class QWidget;

namespace session {
class Session;
}
namespace store {
struct ForumListing;
}

// The group `ForumsEtLangues`: the forum box `Forum` with its buttons add `Ajouter2`, rename `Modifier2`
// and delete `Supprimer2`, and the language box `Langue2`. The session does the file work; the box
// changes only after it succeeded, and the rest of the window follows the signals.
class ForumPanel : public QObject {
    Q_OBJECT
public:
    // Takes the controls from `window`, where the control table made them.
    ForumPanel(QWidget& window, session::Session& session, PanelHost& host);

    QGroupBox* group() const { return group_; }
    DropDownCombo* forumBox() const { return forumBox_; }
    DropDownCombo* languageBox() const { return languageBox_; }
    QList<QWidget*> tabOrder() const;
    // A forum is picked in the box.
    bool forumShown() const;
    // What a forum change offers when the open text cannot be saved; without it the failure is told alone.
    void setSaveFailure(SaveFailure* saveFailure) { saveFailure_ = saveFailure; }
    // The language chosen in the language box.
    QString language() const;

    // The forum start-up opens: `stored` (the last forum) while its folder is there, else the first one
    // listed, so that a deleted or renamed last forum does not greet every start with a question; `stored`
    // itself when the store holds no forum.
    QString startForum(const QString& stored) const;

    // Opens the forum picked in the box; false when it could not be opened (told) or none is picked.
    bool openPicked();
    // Picks `forum` in the box (spelled exactly, else up to letter case) and opens it.
    bool pick(const QString& forum);

signals:
    // The forum picked is open; its speeches are in `listing`, which the receiver may take.
    void forumOpened(store::ForumListing& listing);
    // The box shows no forum any more (none picked, or the one shown was deleted).
    void forumLeft(bool deleted);
    // The forum folder is about to be renamed or deleted: nothing may hold it open.
    void folderToChange();
    // A forum the user added is open.
    void forumAdded();
    // The user chose another language.
    void languageChanged();

private:
    void addForum();
    void renameForum();
    void deleteForum();

    session::Session& session_;
    PanelHost& host_;
    QGroupBox* group_ = nullptr;
    DropDownCombo* forumBox_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* renameButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    DropDownCombo* languageBox_ = nullptr;
    SaveFailure* saveFailure_ = nullptr;
};
