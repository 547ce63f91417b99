#pragma once

#include <QObject>
#include <QString>

#include <functional>

class PanelHost;
class QWidget;

namespace session {
class Session;
struct Outcome;
} // namespace session

// A save point that cannot write the open text (a read-only forum folder, a full disk) never locks the
// user on that text: the message says what failed in the chosen language, that the text is kept, and
// offers the ways on: try again, save it elsewhere, keep editing, or leave it unsaved for now (the
// recovery journal keeps it and the next start offers it).
class SaveFailure : public QObject {
public:
    enum class Way {
        TryAgain,    // the save point runs again
        MoveOn,      // the text is safe elsewhere or in the journal: nothing is open, the move goes on
        KeepEditing, // the text stays open, unsaved
    };
    struct Link {
        QWidget* window;
        std::function<QString()> editorText;
        // Leaves the open text in the recovery journal for the next start; the reason of a failure.
        std::function<QString()> keepAside;
        std::function<void(const QString&)> notice;
    };

    SaveFailure(PanelHost& host, session::Session& session, Link link, QObject* parent);

    // Whether `outcome` is a save point that could not write the open text.
    bool isFailedSave(const session::Outcome& outcome) const;
    // Tells the failure and asks the way on; MoveOn only once the text is safe.
    Way ask(const session::Outcome& failed);

private:
    bool saveElsewhere();
    bool leaveUnsaved();
    QString shortFolder() const;

    PanelHost& host_;
    session::Session& session_;
    Link link_;
};
