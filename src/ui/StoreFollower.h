#pragma once

#include "store/Scan.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace session {
class Session;
struct Arrivals;
} // namespace session
namespace store {
class StoreWatcher;
}

class DropDownCombo;
class EditorFill;
class MarkupToolbar;
class PanelHost;
class QPlainTextEdit;
class SpeechList;
class SubcatBar;

// Other programs (sync engines, editors) writing in the store while the window shows it: keeps the
// store's watcher on what is open, and makes the lists follow the disk and the open text be reloaded,
// kept beside or written back, each with a notice. What comes in while a handler runs waits until the
// handler has ended: the lists and the open text must not change under a handler (its rows and names
// would no longer match).
class StoreFollower : public QObject {
    Q_OBJECT
public:
    // The window's controls that follow the disk.
    struct Controls {
        DropDownCombo* forumBox;
        SpeechList* speechList;
        QPlainTextEdit* editor;
        MarkupToolbar* toolbar;
        SubcatBar* subcats;
        DropDownCombo* subcatBox;
        EditorFill* editorFill;
    };

    // notice: a short message over the editor. handlerRunning: true while a handler of the window runs.
    StoreFollower(PanelHost& host, session::Session& session, const Controls& controls,
                  std::function<void(const QString&)> notice, std::function<bool()> handlerRunning,
                  QObject* parent);

    // The watcher that reports other programs' changes of the store (tests set its settle interval).
    store::StoreWatcher& watcher() { return *watcher_; }

    // Points the watcher at what is open now: the store root, the forum shown, the open file; what came
    // in while a handler ran is applied once the handler is over.
    void follow();
    // Lets the forum's folder and the open file go before the folder is deleted or renamed.
    void releaseForumWatch();
    // Shows the open forum's speeches from its listing, which the watcher then takes as known.
    void showForumListing(store::ForumListing listing);
    // A save point kept the outside version beside the open text under this name.
    void versionKept(const QString& versionName);
    // A save point wrote again the file at `path`, which another program had deleted or moved while
    // the editor held unsaved edits of it.
    void writtenBack(const QString& path);
    // The catalogue's pattern for the names of kept versions, when it gives plain file names.
    void applyVersionPattern();

private:
    // A file or forum that came with a report, with the time it came (see arrivals()).
    struct Arrival {
        QString name;
        bool forum;
        qint64 at;
    };
    void outsideChange(unsigned what);
    void arrived(const QStringList& names, bool forum);
    // What came lately: a rename shows as a new name and the old one gone, in one report or two.
    session::Arrivals arrivals();
    void applyOutsideChanges();
    void refreshForumBox();
    void forumGone(const QString& forum);
    void refreshSpeechList();
    void refreshSubcatBox();
    // True when what is open changed beyond its text (closed, or following a rename).
    bool openFileChangedOutside();
    void showSubcats();
    void textClosed(const QString& name);
    void textMoved();

    PanelHost& host_;
    session::Session& session_;
    Controls c_;
    std::function<void(const QString&)> notice_;
    std::function<bool()> handlerRunning_;
    store::StoreWatcher* watcher_ = nullptr;
    unsigned pending_ = 0;
    bool applyQueued_ = false;
    std::vector<Arrival> arrivals_;
};
