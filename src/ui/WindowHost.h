#pragma once

#include "settings/AppPaths.h"
#include "ui/PanelHost.h"

#include <QList>

#include <QString>

#include <functional>
#include <memory>

class DropDownCombo;
class QWidget;
class SpeechList;
class TitleDialog;

namespace session {
struct Outcome;
}
namespace settings {
class LanguageFile;
class SettingsFile;
} // namespace settings
namespace store {
class FileError;
}

// The window's side of every panel: configuration.ini and langues.ini, the texts of the language
// chosen in the language box, the questions and messages over the window, and the guard every handler
// runs in, so that no error crosses the event loop and each is told in plain words.
class WindowHost final : public PanelHost {
public:
    // Takes the forum box, the language box and the canned list from `window`, where the control table
    // made them.
    WindowHost(QWidget& window, Dialogs& dialogs);
    ~WindowHost();

    // Reads both files (start-up) and writes a first start's defaults, held back until
    // writeHeldSettings(); returns the keys written so. closeFiles() lets the files go (close).
    QList<settings::SettingKey> openFiles(const AppPaths& paths);
    void closeFiles();
    // What start-up would write goes to configuration.ini in one write once the window is painted, or
    // at close when it never was.
    void writeHeldSettings();
    // Null before start-up and after the close.
    settings::SettingsFile* settingsFile() { return settingsFile_.get(); }
    settings::LanguageFile* languageFile() { return languageFile_.get(); }

    void setTitleDialog(TitleDialog* dialog) { titleDialog_ = dialog; }
    // What runs before every handler (the editor's whole text in place) and after it (the lists follow
    // the store).
    void setHandlerHooks(std::function<void()> before, std::function<void()> after);
    // True while a handler, or a step that turns the event loop inside one, runs.
    bool handlerRunning() const { return handlerDepth_ != 0; }
    // Runs `body`, which turns the event loop, as a handler: what comes in meanwhile waits for its end.
    void holdWhile(const std::function<void()>& body);

    // The message an outcome of the session carries, in the chosen language; empty when none.
    QString outcomeText(const session::Outcome& outcome) const;
    // The caption of a question in the chosen language.
    QString titleCaption(TitleQuestion question) const;
    // Tells a refused settings write once a run: settings follow the user's moves at every step.
    void tellSettingsFailure(const store::FileError& error);

    QString textFor(settings::TextKey key) const override;
    bool runHandler(const std::function<void()>& body) override;
    void showMessage(const QString& text) override;
    std::optional<QString> askTitle(const QString& start, TitleQuestion question) override;
    Dialogs& dialogs() override { return dialogs_; }
    MessageButton showMessageDialog(MessageRequest request) override;
    bool showOutcome(const session::Outcome& outcome) override;
    bool showDeleteOutcome(const session::Outcome& outcome,
                           const std::function<session::Outcome()>& forGood) override;
    QString namedQuestion(settings::TextKey key, const QStringList& names, settings::TextKey formerKey,
                          const QString& formerText) const override;
    MessageButton askYesNo(const QString& text, const QString& title, MessageKind kind,
                           MessageButtons buttons) override;
    QString messageTitle(MessageKind kind) const override;
    void writeSetting(settings::SettingKey key, const QString& value) override;
    void rememberSetting(settings::SettingKey key, const QString& value) override;
    bool forumShown() const override;
    bool speechesListed() const override;

private:
    bool runGuarded(const std::function<void()>& body);

    QWidget& window_;
    Dialogs& dialogs_;
    DropDownCombo* forumBox_;
    DropDownCombo* languageBox_;
    SpeechList* speechList_;
    TitleDialog* titleDialog_ = nullptr;
    std::unique_ptr<settings::SettingsFile> settingsFile_;
    std::unique_ptr<settings::LanguageFile> languageFile_;
    std::function<void()> beforeHandler_;
    std::function<void()> afterHandler_;
    int handlerDepth_ = 0;
    bool settingsWriteReported_ = false;
};
