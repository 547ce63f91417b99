/*
 * Links the toolbar's dialect to the settings file of the open forum, in both directions. Opening
 * a forum reads the file and hands the result to the toolbar; choosing a dialect writes it back;
 * leaving a forum clears the toolbar's forum dialect. The forum's name is always taken from the
 * session, so the session must already have switched when the panel signals an opening. Failures
 * reach the user through the notice sink.
 */
#include "ui/ForumBoard.h"

#include "session/Session.h"
#include "store/ForumSettings.h"
#include "store/Paths.h"
#include "ui/ForumPanel.h"
#include "ui/MarkupToolbar.h"
#include "ui/MessageTexts.h"
#include "ui/PanelHost.h"
#include "ui/TextBridge.h"

using settings::TextKey;

ForumBoard::ForumBoard(ForumPanel& forums, MarkupToolbar& toolbar, session::Session& session, PanelHost& host,
                       NoticeSink notice, QObject* parent)
    : QObject(parent), toolbar_(toolbar), session_(session), host_(host), notice_(std::move(notice)) {
    connect(&forums, &ForumPanel::forumOpened, this, [this] { showOpenForum(); });
    connect(&forums, &ForumPanel::forumLeft, this, [this] { toolbar_.showForumDialect(std::nullopt); });
    connect(&toolbar, &MarkupToolbar::dialectChosen, this, &ForumBoard::dialectChosen);
}

// No dialect is not always a problem: a missing file or key returns nothing and leaves problem
// untouched. Callers that test it for emptiness must therefore pass in an empty string.
std::optional<markup::Dialect> ForumBoard::dialectOf(const QString& forumFolder, QString* problem) {
    const store::ForumSettings settings = store::ForumSettings::load(forumFolder);
    switch (settings.state()) {
    case store::ForumSettings::State::Absent:
    case store::ForumSettings::State::Read:
        break;
    case store::ForumSettings::State::Damaged:
        if (problem)
            *problem =
                settings.damagedLine() > 0 ? QString::number(settings.damagedLine()) : QStringLiteral("?");
        return std::nullopt;
    case store::ForumSettings::State::Unreadable:
        if (problem)
            *problem = settings.reason();
        return std::nullopt;
    }
    const std::optional<QString> name = settings.value(QLatin1String(kDialectKey));
    if (!name)
        return std::nullopt;
    const std::optional<markup::Dialect> dialect = markup::DialectFromIdentifier(toU16(*name));
    // A dialect this version does not know (a newer one wrote it): the forum shows the chosen one.
    if (!dialect && problem)
        *problem = *name;
    return dialect;
}

void ForumBoard::showOpenForum() {
    QString problem;
    const std::optional<markup::Dialect> dialect =
        dialectOf(store::forumPath(session_.storeRoot(), session_.forum()), &problem);
    // Set before any notice and even without a dialect, so the previous forum's dialect does not
    // linger after a failed read.
    toolbar_.showForumDialect(dialect);
    if (!problem.isEmpty())
        notice_(withArguments(host_.textFor(TextKey::ForumSettingsUnreadable), {session_.forum(), problem}));
}

void ForumBoard::dialectChosen(markup::Dialect dialect) {
    // Without an open forum there is no settings file to keep the choice in.
    if (session_.forum().isEmpty())
        return;
    const QString folder = store::forumPath(session_.storeRoot(), session_.forum());
    const store::Status status = store::ForumSettings::write(
        folder, {{QLatin1String(kDialectKey), toQString(markup::DialectIdentifier(dialect))}},
        session_.storeRoot());
    if (!status.ok()) {
        // A status without a reason still tells the user something: the path concerned.
        const QString reason = status.reason().isEmpty() ? status.path() : status.reason();
        notice_(withArguments(host_.textFor(TextKey::ForumSettingsNotWritten), {session_.forum(), reason}));
    }
}
