#include "ui/PickerHost.h"

#include "session/Session.h"
#include "store/FileError.h"
#include "store/FileSystem.h"
#include "store/TextFile.h"
#include "ui/FailureText.h"

#include <QLabel>
#include <QShortcut>
#include <QTimer>

#include <utility>

PickerHost::PickerHost(PickerLink link) : QObject(link.window), link_(std::move(link)) {
    auto* find = new QShortcut(QKeySequence::Find, link_.window);
    find->setObjectName(QStringLiteral("PickerShortcut"));
    connect(find, &QShortcut::activated, this, [this] { showPicker(); });

    link_.onTextWritten(&index_, [this](const QString& path) { index_.fileChanged(path); });
}

PickerHost::~PickerHost() = default;

PickerWindow& PickerHost::picker() {
    if (!picker_) {
        picker_ = std::make_unique<PickerWindow>(
            index_, [this](settings::TextKey key) { return link_.textFor(key); });
        picker_->setTextFetch([this](const picker::Result& result) { return textFor(result); });
        connect(picker_.get(), &PickerWindow::copied, this, &PickerHost::confirmCopy);
        connect(picker_.get(), &PickerWindow::openRequested, this, &PickerHost::open);
    }
    return *picker_;
}

void PickerHost::start(int delayMs) {
    if (delayMs <= 0)
        startIndex();
    else
        QTimer::singleShot(delayMs, this, &PickerHost::startIndex);
}

void PickerHost::startIndex() {
    if (std::exchange(indexStarted_, true))
        return;
    // Stamped before the build reads the store: a change made meanwhile shows at the next look.
    folders_.reset(link_.session->storeRoot());
    index_.start(link_.session->storeRoot());
}

void PickerHost::showPicker(const QString& activationToken) {
    startIndex();
    // What other programs (a sync engine) added, replaced or deleted in any forum since the last look,
    // and the current forum's texts, which may also have been rewritten in place.
    const QString current = link_.session->forum();
    for (const QString& forum : folders_.changedForums()) {
        if (forum != current)
            index_.forumChanged(forum);
    }
    if (!current.isEmpty())
        index_.forumChanged(current);
    PickerWindow& shown = picker();
    shown.applyLanguageTexts();
    shown.setCurrentForum(link_.session->forum());
    shown.popUp(activationToken.toUtf8());
}

PickerWindow::Fetched PickerHost::textFor(const picker::Result& result) {
    // The open text is copied as the editor holds it, unsaved changes included, as "Copier" would.
    if (!link_.session->openTextPath().isEmpty() && result.path == link_.session->openTextPath())
        return {link_.editorText(), QString()};
    try {
        return {store::readTextFile(result.path).text, QString()};
    } catch (const store::FileError& error) {
        // Gone since the last look (another program deleted or renamed it): its forum is listed again,
        // so that the row goes and the new name, if any, comes; once the picker is done with the row.
        if (store::fs::typeOf(result.path) == store::fs::EntryType::Missing)
            QTimer::singleShot(0, this, [this, forum = result.forum] { index_.forumChanged(forum); });
        return {std::nullopt, failureSentence(error.status(), link_.textFor)};
    }
}

void PickerHost::open(const picker::Result& result) {
    // Every step goes through the window's own handlers, so each saves the open text as a click would.
    link_.openText(result.forum, result.speech, result.subcat);
    if (link_.window->isMinimized())
        link_.window->setWindowState(link_.window->windowState() & ~Qt::WindowMinimized);
    link_.window->raise();
    link_.window->activateWindow();
}

void PickerHost::confirmCopy(const QString& name, qsizetype characters) {
    if (characters <= 0)
        return;
    link_.showNotice(link_.textFor(settings::TextKey::CopiedConfirmation).arg(name).arg(characters));
}
