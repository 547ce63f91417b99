/*
 * Turns the user's actions on the sub-category box and its buttons into calls on the session, then
 * brings the box back in line with the session and tells the outcome through the host. The session
 * holds the list and the shown name; the box is a copy of them. show() rebuilds that copy after
 * the list may have changed, while showShown() only moves the selection after a switch.
 */
#include "ui/SubcatBar.h"

#include "session/Session.h"
#include "ui/BoundControl.h"
#include "ui/DropDownCombo.h"
#include "ui/MessageTexts.h"
#include "ui/PanelHost.h"

#include <QPushButton>

SubcatBar::SubcatBar(QWidget& window, session::Session& session, PanelHost& host)
    : QObject(&window), session_(session), host_(host), box_(bound<DropDownCombo>(window, "SubcatList")),
      nextButton_(bound<QPushButton>(window, "subcatinc")), addButton_(bound<QPushButton>(window, "Button3")),
      renameButton_(bound<QPushButton>(window, "Button4")),
      deleteButton_(bound<QPushButton>(window, "Button2")) {
    // The box stays disabled until show() finds a sub-category open.
    box_->setEnabled(false);
    // Every handler runs through runHandler: no exception may cross the event loop and end the program.
    connect(box_, &DropDownCombo::droppedDown, this,
            [this] { host_.runHandler([this] { host_.showOutcome(session_.saveShownSubcat()); }); });
    // activated comes only from the user's choice, not from setCurrentIndex(), so show() and
    // showShown() can move the selection without running chosen() again.
    connect(box_, &QComboBox::activated, this, [this](int row) { host_.runHandler([&] { chosen(row); }); });
    const std::pair<QPushButton*, void (SubcatBar::*)()> commands[] = {{nextButton_, &SubcatBar::showNext},
                                                                       {addButton_, &SubcatBar::add},
                                                                       {renameButton_, &SubcatBar::rename},
                                                                       {deleteButton_, &SubcatBar::remove}};
    for (const auto& [button, command] : commands) {
        // The command is copied into the lambda because the table is local to the constructor and
        // the click comes later.
        connect(button, &QPushButton::clicked, this,
                [this, command = command] { host_.runHandler([&] { (this->*command)(); }); });
    }
}

QList<QWidget*> SubcatBar::buttonsInTabOrder() const {
    return {nextButton_, addButton_, deleteButton_, renameButton_};
}

void SubcatBar::show() {
    box_->clear();
    box_->addItems(session_.subcats());
    const bool shown = session_.subcatOpen();
    if (shown)
        showShown();
    // The add button is left out on purpose: add() also works with no sub-category open, when it
    // makes the first one.
    box_->setEnabled(shown);
    nextButton_->setEnabled(shown);
    deleteButton_->setEnabled(shown);
    renameButton_->setEnabled(shown);
}

void SubcatBar::showShown() {
    // findText() gives -1 for a name that is not in the box, which leaves the box with no
    // selection.
    box_->setCurrentIndex(box_->findText(session_.shownSubcat(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

bool SubcatBar::choose(const QString& name) {
    if (!session_.subcatOpen())
        return false;
    const int row = box_->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0)
        return false;
    // The row is already the current one, so nothing is loaded again.
    if (row == box_->currentIndex())
        return true;
    // Setting the index in code does not emit activated, so chosen() is called by hand and its
    // result is passed on.
    box_->setCurrentIndex(row);
    return chosen(row);
}

bool SubcatBar::chosen(int row) {
    if (!session_.subcatOpen() || row < 0)
        return false;
    // The name is taken from the box before showShown() can move the selection back.
    const session::Outcome outcome = session_.chooseSubcat(box_->itemText(row));
    // When the chosen one cannot be read, the editor still holds the previous one: the box shows it.
    showShown();
    return host_.showOutcome(outcome);
}

void SubcatBar::showNext() {
    if (!session_.subcatOpen())
        return;
    const session::Outcome outcome = session_.showNextSubcat();
    showShown();
    host_.showOutcome(outcome);
}

// Needs an open speech and a listed forum. With no sub-category open it makes the first one;
// otherwise it saves, asks for a name and adds.
void SubcatBar::add() {
    if (session_.speech().isEmpty() || !host_.speechesListed())
        return;
    session::Outcome outcome;
    if (!session_.subcatOpen()) {
        // The first "+": the speech's current text becomes its first sub-category, named like it. It
        // asks no name, so it says what it is about to do first.
        if (host_.forumShown() && !firstSubcatConfirmed())
            return;
        // With no forum shown nothing is created and no question is asked; the session only
        // refreshes its list.
        outcome = host_.forumShown() ? session_.addFirstSubcat() : session_.refreshSubcats();
    } else {
        // The shown text is saved before the name is asked, so a save that stops the flow does not
        // cost the user a typed title.
        if (!host_.showOutcome(session_.saveShownSubcat()) || !host_.forumShown())
            return;
        const std::optional<QString> name = host_.askTitle(QString(), TitleQuestion::NewSubcat);
        if (!name)
            return;
        outcome = session_.addSubcat(*name);
    }
    showAfter(outcome);
}

bool SubcatBar::firstSubcatConfirmed() {
    const QString question = host_.textFor(settings::TextKey::SubcatFirstQuestion);
    // A catalogue made before the question acts at once, as "+" always did.
    if (question.isEmpty())
        return true;
    MessageRequest request;
    request.text = withArguments(question, {session_.speech()});
    request.kind = MessageKind::Confirmation;
    request.buttons = OkButton | CancelButton;
    // Closing the dialog in a way that does not return OkButton counts as a no.
    return host_.showMessageDialog(request) == OkButton;
}

void SubcatBar::showAfter(const session::Outcome& outcome) {
    // The box is rebuilt whatever the outcome, so it matches the session after a failure too.
    show();
    // The box takes the focus but its list stays closed: an open list would swallow the next click.
    if (host_.showOutcome(outcome))
        box_->setFocus();
}

void SubcatBar::rename() {
    if (!session_.subcatOpen() || !host_.forumShown())
        return;
    // The title dialog is given the present name; without an answer neither the session nor the
    // box is touched.
    const std::optional<QString> name = host_.askTitle(session_.shownSubcat(), TitleQuestion::RenameSubcat);
    if (name)
        showAfter(session_.renameSubcat(*name));
}

void SubcatBar::remove() {
    if (!session_.subcatOpen())
        return;
    MessageRequest request;
    request.text = host_.namedQuestion(
        settings::TextKey::DeleteSubcategoryNamedQuestion, {session_.shownSubcat(), session_.speech()},
        settings::TextKey::DeleteSubcategoryToTrashQuestion, QStringLiteral("Confirmation"));
    request.kind = MessageKind::Warning;
    request.buttons = OkButton | CancelButton;
    if (host_.showMessageDialog(request) != OkButton)
        return;
    const session::Outcome outcome = session_.deleteSubcat();
    // AskFirst means the deletion needs a further answer. The host gets the deletion for good as a
    // callback, which rebuilds the box itself once it has run, so this path leaves without calling
    // show().
    if (outcome.status == session::Outcome::Status::AskFirst) {
        host_.showDeleteOutcome(outcome, [this] {
            const session::Outcome deleted = session_.deleteSubcat(store::DeleteMode::ForGood);
            show();
            return deleted;
        });
        return;
    }
    show();
    host_.showOutcome(outcome);
}
