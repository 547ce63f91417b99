#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;
class TitleDialog;

// The kinds of the general message dialog; each has its own icon and default caption.
enum class MessageKind { Warning, Error, Information, Confirmation };

// Buttons of the general message dialog, combinable as flags.
enum MessageButton : int {
    NoButton = 0,
    OkButton = 0x1,
    CancelButton = 0x2,
    YesButton = 0x4,
    NoButtonId = 0x8
};
using MessageButtons = int;

struct MessageRequest {
    QString text;
    QString title; // empty: the kind's own caption
    MessageKind kind = MessageKind::Information;
    MessageButtons buttons = OkButton;
    QString yesText; // empty: the platform's caption
    QString noText;
    QString cancelText;
    QString okText;
};

// Every modal interaction of the main window goes through this interface, so that tests can answer
// the questions and read what was shown without a real dialog.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A plain message box: no icon, one OK button, captioned "Parlokeeper".
    virtual void showMessage(QWidget* parent, const QString& text) = 0;

    // A message dialog with an icon and the requested buttons. Returns the button that closed it,
    // NoButton when it was closed any other way.
    virtual MessageButton messageDialog(QWidget* parent, const MessageRequest& request) = 0;

    // Shows the title dialog modally. The caller has set its caption and its field beforehand and reads
    // validated and titleEdit afterwards.
    virtual void runTitleDialog(TitleDialog& dialog) = 0;

    // The colour chooser: the colour picked, or nothing when cancelled.
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;

    // Opens a local file with the desktop's default program (the preview page in the browser).
    virtual bool openLocalFile(const QString& path) = 0;

    // The folder chooser, captioned `title`, opened at `start`: the folder picked, or nothing when
    // cancelled.
    virtual std::optional<QString> chooseFolder(QWidget* parent, const QString& title,
                                                const QString& start) = 0;
};
