#pragma once

#include "settings/SettingKeys.h"
#include "settings/TextKeys.h"
#include "ui/Dialogs.h"

#include <QString>

#include <functional>
#include <optional>

namespace session {
struct Outcome;
}

// What the title dialog asks; its caption says which.
enum class TitleQuestion {
    NewForum,
    RenameForum,
    NewSpeech,
    RenameSpeech,
    NewSubcat,
    RenameSubcat,
    Link,
    Size
};

// What a panel of the main window asks of the window around it: the texts of the chosen language,
// handlers run so that no error escapes, and the questions and messages shown over the window.
class PanelHost {
public:
    // The text of key in the chosen language; empty when missing.
    virtual QString textFor(settings::TextKey key) const = 0;
    // Runs a handler body; a file or settings error stops it and is told. False when it stopped.
    virtual bool runHandler(const std::function<void()>& body) = 0;
    // A plain message box captioned "Parlokeeper".
    virtual void showMessage(const QString& text) = 0;
    // Asks one line in the title dialog, starting from `start`; nothing when the user cancels.
    virtual std::optional<QString> askTitle(const QString& start, TitleQuestion question) = 0;
    virtual Dialogs& dialogs() = 0;
    // The message dialog; an empty title becomes the kind's caption in the chosen language.
    virtual MessageButton showMessageDialog(MessageRequest request) = 0;
    // Shows the outcome's message, if any; true when the flow ran to its end.
    virtual bool showOutcome(const session::Outcome& outcome) = 0;
    // The outcome of a delete: when the trash could not take it, asks whether to delete for good and
    // runs `forGood` only with the user's yes. True when something was deleted.
    virtual bool showDeleteOutcome(const session::Outcome& outcome,
                                   const std::function<session::Outcome()>& forGood) = 0;
    // A question that names what it is about (`key` with `names`); a catalogue without it gives the
    // former question (`formerKey`, else `formerText`).
    virtual QString namedQuestion(settings::TextKey key, const QStringList& names,
                                  settings::TextKey formerKey, const QString& formerText) const = 0;
    // The confirmation dialog whose Yes and No carry the catalogue's texts.
    virtual MessageButton askYesNo(const QString& text, const QString& title, MessageKind kind,
                                   MessageButtons buttons) = 0;
    // The caption of a message dialog of this kind in the chosen language.
    virtual QString messageTitle(MessageKind kind) const = 0;
    // Writes a setting to configuration.ini; a refused write throws, and the handler tells it.
    virtual void writeSetting(settings::SettingKey key, const QString& value) = 0;
    // Writes a setting that follows the user's moves; a refused write is told once a run.
    virtual void rememberSetting(settings::SettingKey key, const QString& value) = 0;
    // A forum is picked in the forum box (its speeches are the ones listed).
    virtual bool forumShown() const = 0;
    // The canned list holds at least one speech.
    virtual bool speechesListed() const = 0;

protected:
    ~PanelHost() = default;
};
