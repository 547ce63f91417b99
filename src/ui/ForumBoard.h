#pragma once

#include "markup/Dialects.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class ForumPanel;
class MarkupToolbar;
class PanelHost;

namespace session {
class Session;
}

// Each forum remembers its board's dialect in its own settings file (store/ForumSettings.h): opening
// a forum shows its dialect in the toolbar, and a dialect chosen in the menu while a forum is open is
// kept for that forum. A forum without one shows the dialect last chosen, as "Profile" keeps it.
// Viewing never writes; a file that cannot be read is told and left as it is.
class ForumBoard : public QObject {
    Q_OBJECT
public:
    using NoticeSink = std::function<void(const QString&)>;
    ForumBoard(ForumPanel& forums, MarkupToolbar& toolbar, session::Session& session, PanelHost& host,
               NoticeSink notice, QObject* parent = nullptr);

    // Shows the open forum's dialect (the forum opened at start-up, before the panels run).
    void showOpenForum();

    // The dialect the open forum's file names; none without a forum, a file or a known dialect.
    static std::optional<markup::Dialect> dialectOf(const QString& forumFolder, QString* problem = nullptr);

    static constexpr const char* kDialectKey = "Dialect";

private:
    void dialectChosen(markup::Dialect dialect);

    MarkupToolbar& toolbar_;
    session::Session& session_;
    PanelHost& host_;
    NoticeSink notice_;
};
