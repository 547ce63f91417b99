#pragma once

#include "picker/BackgroundIndex.h"
#include "picker/FolderStamps.h"
#include "settings/TextKeys.h"
#include "ui/PasteTarget.h"
#include "ui/PickerWindow.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ClipboardKeeper;
class QLabel;
class QTimer;
class QWidget;

namespace session {
class Session;
}

// What the picker reaches of the main window.
struct PickerLink {
    QWidget* window; // holds the Ctrl+F shortcut; raised when a pick is opened
    const session::Session* session;
    std::function<QString(settings::TextKey)> textFor;
    // The editor's text exactly as typed.
    std::function<QString()> editorText;
    // Opens a text through the window's own handlers.
    std::function<bool(const QString& forum, const QString& speech, const QString& subcat)> openText;
    // A short message in the window.
    std::function<void(const QString&)> showNotice;
    // Calls `written` with the path of every file the window writes, while `receiver` lives.
    std::function<void(QObject* receiver, std::function<void(const QString&)> written)> onTextWritten;
};

// Joins the quick picker to the main window: keeps the store's index (built in the background once the
// window has painted, refreshed by the window's own saves), opens the picker on Ctrl+F and on request
// from another process, copies or opens what the user picks, pastes it into the window the user was
// typing in (then gives the clipboard back what it held), and shows the short confirmation of every copy
// in the main window.
class PickerHost : public QObject {
    Q_OBJECT
public:
    explicit PickerHost(PickerLink link);
    ~PickerHost() override;

    // Starts reading the store after `delayMs` (at once when 0, or when the picker is asked for first);
    // call once the window's start-up has set its store root. A delay keeps the reading of every text
    // out of the window's first paint.
    void start(int delayMs = 0);
    // Shows the picker. `activationToken` is the one the desktop gave the process that asked for it
    // (Wayland's xdg-activation), so that the picker may take the keyboard focus.
    void showPicker(const QString& activationToken = QString());
    // The same for a start with --pick: the window the user typed in was remembered before this
    // program showed any window of its own.
    void showPicker(const QString& activationToken, std::unique_ptr<paste::Target> target);

    // Whether Enter pastes as well as copies; asked at every pick (a setting). Pastes by default.
    void setPasteWanted(std::function<bool()> wanted) { pasteWanted_ = std::move(wanted); }
    // How the window the user typed in is remembered; the desktop's own way by default.
    void setTargetFinder(std::function<std::unique_ptr<paste::Target>()> find) {
        findTarget_ = std::move(find);
    }
    // How long the pasted text stays on the clipboard before what it held comes back.
    void setRestoreDelay(int milliseconds) { restoreDelayMs_ = milliseconds; }

    // The picker window, made at its first use.
    PickerWindow& picker();
    picker::BackgroundIndex& index() { return index_; }

private:
    void startIndex();
    PickerWindow::Fetched textFor(const picker::Result& result);
    void open(const picker::Result& result);
    void confirmCopy(const QString& name, qsizetype characters, bool paste);
    void beforeCopy(bool paste);
    void pasteNow();
    void tellPasteByHand(paste::Outcome outcome);
    void popUp(const QString& activationToken);

    PickerLink link_;
    picker::BackgroundIndex index_;
    picker::FolderStamps folders_; // which forums other programs changed since the picker last opened
    std::unique_ptr<PickerWindow> picker_;
    bool indexStarted_ = false;
    std::unique_ptr<paste::Target> target_; // null when the picker was opened from this program's window
    std::function<std::unique_ptr<paste::Target>()> findTarget_;
    std::function<bool()> pasteWanted_;
    ClipboardKeeper* keeper_ = nullptr;
    bool pasting_ = false; // the pick under way is to be pasted
    int restoreDelayMs_;
};
