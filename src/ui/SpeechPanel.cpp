// The canned list: selecting, adding, deleting and renaming speeches, and its menu.
#include "ui/SpeechPanel.h"

#include "session/Session.h"
#include "store/StoreWatcher.h"
#include "ui/BoundControl.h"
#include "ui/PanelHost.h"
#include "ui/SaveFailure.h"
#include "ui/SpeechList.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

SpeechPanel::SpeechPanel(QWidget& window, session::Session& session, PanelHost& host, bool& searchPromptShown)
    : QObject(&window), session_(session), host_(host), searchPromptShown_(searchPromptShown),
      list_(bound<SpeechList>(window, "Canned")), searchBox_(bound<QLineEdit>(window, "Recherche")),
      previousButton_(bound<QPushButton>(window, "Precedent")),
      nextButton_(bound<QPushButton>(window, "Suivant")) {
    createMenu(window);
    connectList();
    connectSearch();
}

void SpeechPanel::createMenu(QWidget& window) {
    menu_ = new QMenu(&window);
    menu_->setObjectName(QStringLiteral("PopupMenu2"));
    auto addItem = [this](const char* name, const QString& text) {
        QAction* action = menu_->addAction(text);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    addAction_ = addItem("AjouterunCannedSpeech1", QStringLiteral("Ajouter un Canned Speech"));
    deleteAction_ = addItem("SupprimerleCannedSpeech1", QStringLiteral("Supprimer le Canned Speech"));
    renameAction_ = addItem("RenommerleCannedSpeech1", QStringLiteral("Renommer le Canned Speech"));
    copyAction_ = addItem("CopierleCanned1", QStringLiteral("(Presse-papier) Copier le Canned"));
    // The menu shows these keys; they act only while the list has the focus, so that the editor keeps
    // Delete, Insert and Ctrl+C for itself.
    const std::pair<QAction*, QKeySequence> listKeys[] = {{addAction_, QKeySequence(Qt::Key_Insert)},
                                                          {deleteAction_, QKeySequence(Qt::Key_Delete)},
                                                          {renameAction_, QKeySequence(Qt::Key_F2)},
                                                          {copyAction_, QKeySequence(QKeySequence::Copy)}};
    for (const auto& [action, keys] : listKeys) {
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        list_->addAction(action);
    }
}

void SpeechPanel::connectList() {
    // Every handler runs through runHandler: no exception may cross the event loop and end the program.
    connect(list_, &SpeechList::mouseDown, this, [this](Qt::MouseButton button, QPoint position) {
        host_.runHandler([&] { pressed(button, position); });
    });
    connect(list_, &SpeechList::selectionReported, this,
            [this](int row) { host_.runHandler([&] { clicked(row); }); });
    connect(addAction_, &QAction::triggered, this, [this] { host_.runHandler([this] { addSpeech(); }); });
    connect(deleteAction_, &QAction::triggered, this,
            [this] { host_.runHandler([this] { deleteSpeech(); }); });
    connect(renameAction_, &QAction::triggered, this,
            [this] { host_.runHandler([this] { renameSpeech(); }); });
    connect(list_, &SpeechList::menuKeyPressed, this, [this] { host_.runHandler([this] { openMenu(); }); });
    connect(copyAction_, &QAction::triggered, this,
            [this] { host_.runHandler([this] { emit copyRequested(); }); });
    // The first click of the double-click has already selected and loaded the entry.
    connect(list_, &SpeechList::entryDoubleClicked, this,
            [this] { host_.runHandler([this] { emit copyRequested(); }); });
}

void SpeechPanel::applyLanguage() {
    using settings::TextKey;
    addAction_->setText(host_.textFor(TextKey::AddSpeech));
    deleteAction_->setText(host_.textFor(TextKey::DeleteSpeech));
    renameAction_->setText(host_.textFor(TextKey::RenameSpeech));
    copyAction_->setText(host_.textFor(TextKey::CopySpeechToClipboard));
    showListHint();
}

void SpeechPanel::showListHint() {
    list_->setEmptyHint(host_.forumShown() ? host_.textFor(settings::TextKey::EmptyForumHint) : QString());
}

bool SpeechPanel::select(int row) {
    const QString name = list_->item(row);
    session::Outcome outcome = session_.selectSpeech(name);
    // A save that cannot write the open text never holds the user there: the ways on are offered, and
    // once the text is safe elsewhere or in the journal the move goes on.
    bool stayed = false;
    while (!stayed && saveFailure_ && saveFailure_->isFailedSave(outcome)) {
        stayed = saveFailure_->ask(outcome) == SaveFailure::Way::KeepEditing;
        if (!stayed)
            outcome = session_.selectSpeech(name);
    }
    // A failed save keeps the previous speech open: the list shows it again, so that Ctrl+O, "+" and
    // the menu act on the speech whose text is open. A failed load leaves nothing open or shown.
    if (session_.speech().isEmpty())
        emit speechClosed();
    list_->setItemIndex(session_.speech().isEmpty() ? -1 : list_->indexOfName(session_.speech()));
    emit openSpeechShown();
    return !stayed && host_.showOutcome(outcome);
}

bool SpeechPanel::selectByName(const QString& name) {
    const int row = list_->indexOfName(name);
    return row >= 0 && select(row);
}

void SpeechPanel::pressed(Qt::MouseButton button, QPoint position) {
    if (button == Qt::LeftButton) {
        // A save that cannot write is told once, by the selection that follows, with the ways on.
        const session::Outcome saved = session_.saveShownSubcat();
        if (!(saveFailure_ && saveFailure_->isFailedSave(saved)))
            host_.showOutcome(saved);
        return;
    }
    if (button != Qt::RightButton)
        return;
    const QModelIndex top = list_->indexAt(QPoint(0, 0));
    const int k = (top.isValid() ? top.row() : 0) + position.y() / list_->itemHeight();
    if (k >= 0 && k < list_->count())
        select(k);
    menu_->popup(list_->viewport()->mapToGlobal(position));
}

void SpeechPanel::clicked(int row) {
    if (row < 0)
        emit selectionLost();
    else
        select(row);
}

void SpeechPanel::addSpeech() {
    // The sub-category list is emptied only once the new speech exists: left without it, the open
    // speech's edits would go to its text file, which its sub-categories hide, and be overwritten.
    if (!host_.showOutcome(session_.saveShownSubcat()))
        return;
    if (!host_.forumShown()) {
        host_.showMessage(host_.textFor(settings::TextKey::ChooseForumFirst));
        return;
    }
    const std::optional<QString> name = host_.askTitle(QString(), TitleQuestion::NewSpeech);
    // The watcher's listing of the forum stands for the folder: a forum of a million files is not read.
    const store::ForumFileNames* listed =
        watcher_ ? watcher_->filesOf(session_.storeRoot(), session_.forum()) : nullptr;
    if (!name || !host_.showOutcome(session_.addSpeech(*name, listed)))
        return;
    if (watcher_)
        watcher_->fileCreated(*name + QStringLiteral(".txt"));
    // The new entry is selected without listing sub-categories: a new speech has none.
    list_->setItemIndex(list_->add(*name));
    emit speechAdded();
}

std::optional<int> SpeechPanel::speechForMenu() {
    const int row = list_->itemIndex();
    if (!host_.forumShown())
        host_.showMessage(host_.textFor(settings::TextKey::ChooseForumFirst));
    else if (row < 0)
        host_.showMessage(host_.textFor(settings::TextKey::ChooseSpeechFirst));
    else
        return row;
    return std::nullopt;
}

void SpeechPanel::deleteSpeech() {
    const std::optional<int> row = speechForMenu();
    if (!row)
        return;
    const QString name = list_->item(*row);
    using settings::TextKey;
    const QString question =
        host_.namedQuestion(TextKey::DeleteSpeechNamedQuestion, {name}, TextKey::DeleteSpeechToTrashQuestion,
                            host_.textFor(TextKey::DeleteSpeechQuestion));
    if (host_.askYesNo(question, host_.messageTitle(MessageKind::Confirmation), MessageKind::Confirmation,
                       YesButton | NoButtonId) != YesButton ||
        !host_.showDeleteOutcome(session_.deleteSpeech(name),
                                 [&] { return session_.deleteSpeech(name, store::DeleteMode::ForGood); }))
        return;
    list_->removeAt(*row);
    list_->setItemIndex(-1);
    emit speechDeleted();
}

void SpeechPanel::renameSpeech() {
    const std::optional<int> row = speechForMenu();
    if (!row)
        return;
    const QString oldName = list_->item(*row);
    const std::optional<QString> name = host_.askTitle(oldName, TitleQuestion::RenameSpeech);
    if (!name)
        return;
    const session::Outcome outcome = session_.renameSpeech(oldName, *name);
    if (outcome.ok()) {
        list_->removeAt(*row);
        list_->setItemIndex(list_->add(*name));
        emit openSpeechShown();
    }
    host_.showOutcome(outcome);
}

void SpeechPanel::openMenu() {
    const int row = list_->itemIndex();
    const QPoint at = row >= 0 ? list_->rowRect(row).bottomLeft() : QPoint(0, 0);
    menu_->popup(list_->viewport()->mapToGlobal(at));
}
