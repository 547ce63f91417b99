/*
 * Turns the program's dialog requests into modal Qt dialogs and their results back into its own
 * types. Message kinds become icons and captions, button flags become standard buttons, and the
 * clicked button is mapped back to a flag. A cancelled choice of colour or folder comes back as an
 * empty optional. Nothing is kept between calls; those that show a dialog return once it is
 * closed.
 */
#include "ui/QtDialogs.h"

#include "ui/TitleDialog.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <array>
#include <utility>

QString defaultCaption(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return QStringLiteral("Avertissement");
    case MessageKind::Error:
        return QStringLiteral("Erreur");
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Confirmation:
        return QStringLiteral("Confirmation");
    }
    // Reached only by a value outside the four kinds; the switch has no default, so compilers can
    // warn when a new kind is left out.
    return {};
}

void QtDialogs::showMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Parlokeeper"), text, QMessageBox::Ok, parent);
    // Messages quote what the user typed; a "<b>" in it must show as typed, not as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

MessageButton QtDialogs::messageDialog(QWidget* parent, const MessageRequest& request) {
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (request.kind) {
    case MessageKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case MessageKind::Error:
        icon = QMessageBox::Critical;
        break;
    case MessageKind::Information:
        icon = QMessageBox::Information;
        break;
    case MessageKind::Confirmation:
        icon = QMessageBox::Question;
        break;
    }
    const QString title = request.title.isEmpty() ? defaultCaption(request.kind) : request.title;
    QMessageBox box(icon, title, request.text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);

    // One table serves both directions, flags to buttons before the dialog and button to flag
    // after it; a new button needs its line here. The order is that of adding: the platform's
    // style places the buttons by their role.
    const std::array<std::pair<MessageButton, QMessageBox::StandardButton>, 4> order{{
        {YesButton, QMessageBox::Yes},
        {NoButtonId, QMessageBox::No},
        {OkButton, QMessageBox::Ok},
        {CancelButton, QMessageBox::Cancel},
    }};
    // The buttons are a bit mask: YesButton | CancelButton passes over the No and Ok lines and
    // adds two buttons.
    for (const auto& [ours, standard] : order) {
        if (!(request.buttons & ours))
            continue;
        QPushButton* button = box.addButton(standard);
        // An empty catalogue text would leave a confirmation with two blank buttons; keep the
        // platform's caption then.
        if (ours == YesButton && !request.yesText.isEmpty())
            button->setText(request.yesText);
        if (ours == NoButtonId && !request.noText.isEmpty())
            button->setText(request.noText);
        if (ours == CancelButton && !request.cancelText.isEmpty())
            button->setText(request.cancelText);
        if (ours == OkButton && !request.okText.isEmpty())
            button->setText(request.okText);
    }
    box.exec();
    // Escape or closing the window counts as a click on the escape button if Qt finds one, such as
    // Cancel, or the only button there is. Null means the dialog ended without any, so callers
    // must handle NoButton too.
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        return NoButton;
    const QMessageBox::StandardButton which = box.standardButton(clicked);
    for (const auto& [ours, standard] : order) {
        if (standard == which)
            return ours;
    }
    return NoButton;
}

void QtDialogs::runTitleDialog(TitleDialog& dialog) {
    dialog.exec();
}

std::optional<QColor> QtDialogs::chooseColor(QWidget* parent, const QColor& initial) {
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // Qt reports a cancelled chooser as an invalid colour, which must not reach the caller as a
    // choice.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QString> QtDialogs::chooseFolder(QWidget* parent, const QString& title, const QString& start) {
    const QString chosen = QFileDialog::getExistingDirectory(parent, title, start);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

bool QtDialogs::openLocalFile(const QString& path) {
    // fromLocalFile() escapes what a URL would read as syntax: a "#" in a folder name would
    // otherwise cut the path there. True means the desktop accepted the request, not that the page
    // is on screen.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
