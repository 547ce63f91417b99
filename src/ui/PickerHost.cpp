#include "ui/PickerHost.h"

#include "session/Session.h"
#include "store/FileError.h"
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
    index_.start(link_.session->storeRoot());
}

void PickerHost::showPicker(const QString& activationToken) {
    startIndex();
    // Speeches added, renamed or deleted in the current forum since the last look.
    if (!link_.session->forum().isEmpty())
        index_.forumChanged(link_.session->forum());
    PickerWindow& shown = picker();
    shown.applyLanguageTexts();
    shown.setCurrentForum(link_.session->forum());
    shown.popUp(activationToken.toUtf8());
}

PickerWindow::Fetched PickerHost::textFor(const picker::Result& result) const {
    // The open text is copied as the editor holds it, unsaved changes included, as "Copier" would.
    if (!link_.session->openTextPath().isEmpty() && result.path == link_.session->openTextPath())
        return {link_.editorText(), QString()};
    try {
        return {store::readTextFile(result.path).text, QString()};
    } catch (const store::FileError& error) {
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
