#include "ui/ForumPanel.h"

#include "session/Session.h"
#include "store/Names.h"
#include "ui/BoundControl.h"
#include "ui/DropDownCombo.h"
#include "ui/PanelHost.h"
#include "ui/SaveFailure.h"
#include "ui/TrimWorkingSet.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>

ForumPanel::ForumPanel(QWidget& window, session::Session& session, PanelHost& host)
    : QObject(&window), session_(session), host_(host), group_(bound<QGroupBox>(window, "ForumsEtLangues")),
      forumBox_(bound<DropDownCombo>(window, "Forum")), addButton_(bound<QPushButton>(window, "Ajouter2")),
      renameButton_(bound<QPushButton>(window, "Modifier2")),
      deleteButton_(bound<QPushButton>(window, "Supprimer2")),
      languageBox_(bound<DropDownCombo>(window, "Langue2")) {
    // Every handler runs through runHandler: no exception may cross the event loop and end the program.
    connect(forumBox_, &QComboBox::activated, this, [this] { host_.runHandler([this] { openPicked(); }); });
    connect(languageBox_, &QComboBox::activated, this,
            [this] { host_.runHandler([this] { emit languageChanged(); }); });
    const std::pair<QPushButton*, void (ForumPanel::*)()> commands[] = {
        {addButton_, &ForumPanel::addForum},
        {renameButton_, &ForumPanel::renameForum},
        {deleteButton_, &ForumPanel::deleteForum}};
    for (const auto& [button, command] : commands) {
        connect(button, &QPushButton::clicked, this,
                [this, command = command] { host_.runHandler([&] { (this->*command)(); }); });
    }
}

QList<QWidget*> ForumPanel::tabOrder() const {
    return {forumBox_, addButton_, renameButton_, deleteButton_, languageBox_};
}

bool ForumPanel::forumShown() const {
    return forumBox_->currentIndex() >= 0;
}

QString ForumPanel::language() const {
    return languageBox_->currentText();
}

QString ForumPanel::startForum(const QString& stored) const {
    // A hand-edited name such as ".." or "a/b" would list and save texts outside the store.
    const bool there = !stored.isEmpty() && store::IsUsableExistingName(stored) &&
                       QFileInfo(session_.storeRoot() + stored).isDir();
    if (there || forumBox_->count() == 0)
        return stored;
    return forumBox_->itemText(0);
}

bool ForumPanel::pick(const QString& forum) {
    const int row = forumBox_->indexOfName(forum);
    if (row < 0)
        return false;
    forumBox_->setCurrentIndex(row);
    return openPicked();
}

bool ForumPanel::openPicked() {
    if (forumBox_->currentText().isEmpty()) {
        emit forumLeft(false);
        TrimWorkingSet();
        return false;
    }
    store::ForumListing listing;
    const QString forum = forumBox_->currentText();
    session::Outcome outcome = session_.openForum(forum, &listing);
    // A save that cannot write the open text never holds the user in the forum: the ways on are offered.
    bool stayed = false;
    while (!stayed && saveFailure_ && saveFailure_->isFailedSave(outcome)) {
        stayed = saveFailure_->ask(outcome) == SaveFailure::Way::KeepEditing;
        if (!stayed)
            outcome = session_.openForum(forum, &listing);
    }
    if (stayed) {
        forumBox_->setCurrentIndex(forumBox_->indexOfName(session_.forum()));
        return false;
    }
    if (!outcome.ok()) {
        // The old forum's speech stays open; the box shows that forum again so that what it shows and
        // where the next save goes agree.
        forumBox_->setCurrentIndex(forumBox_->indexOfName(session_.forum()));
        return host_.showOutcome(outcome);
    }
    emit forumOpened(listing);
    TrimWorkingSet();
    // Remembering the forum comes last: a read-only or full configuration.ini must not keep its
    // speeches from being listed.
    host_.rememberSetting(settings::SettingKey::LastForum, session_.forum());
    return true;
}

void ForumPanel::addForum() {
    const std::optional<QString> name = host_.askTitle(QString(), TitleQuestion::NewForum);
    if (!name || !host_.showOutcome(session_.addForum(*name)))
        return;
    // The new forum is picked and open (the open text saved first, as for any pick), ready for its
    // first speech; the list's hint says how to add one.
    forumBox_->addSorted(*name);
    forumBox_->setCurrentIndex(forumBox_->indexOfName(*name));
    if (openPicked())
        emit forumAdded();
}

void ForumPanel::renameForum() {
    // The forum shown is the one whose speeches are listed; a look-alike in another letter case is not it.
    if (forumBox_->currentText().isEmpty() || forumBox_->currentText() != session_.forum())
        return;
    const std::optional<QString> name = host_.askTitle(forumBox_->currentText(), TitleQuestion::RenameForum);
    if (!name)
        return;
    emit folderToChange();
    if (!host_.showOutcome(session_.renameForum(*name)))
        return;
    forumBox_->removeItem(forumBox_->currentIndex());
    forumBox_->addSorted(*name);
    forumBox_->setCurrentIndex(forumBox_->indexOfName(*name));
    host_.writeSetting(settings::SettingKey::LastForum, *name);
}

void ForumPanel::deleteForum() {
    if (forumBox_->currentText().isEmpty() || forumBox_->currentText() != session_.forum())
        return;
    // The entry shown, exactly: "Aide" and "aide" can both exist on this system.
    const int row = forumBox_->currentIndex();
    const QString name = forumBox_->itemText(row);
    const qsizetype texts = session_.speeches(name).size();
    using settings::TextKey;
    const QString question = host_.namedQuestion(
        texts == 1 ? TextKey::DeleteForumOneTextQuestion : TextKey::DeleteForumNamedQuestion,
        {name, QString::number(texts)}, TextKey::DeleteForumToTrashQuestion,
        host_.textFor(TextKey::DeleteForumQuestion));
    if (host_.askYesNo(question, host_.messageTitle(MessageKind::Confirmation), MessageKind::Confirmation,
                       YesButton | NoButtonId) != YesButton)
        return;
    emit folderToChange();
    if (!host_.showDeleteOutcome(session_.deleteForum(name),
                                 [&] { return session_.deleteForum(name, store::DeleteMode::ForGood); }))
        return;
    forumBox_->removeItem(row);
    forumBox_->setCurrentIndex(-1);
    emit forumLeft(true);
}
