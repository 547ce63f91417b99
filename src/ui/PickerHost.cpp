#include "ui/PickerHost.h"

#include "session/Session.h"
#include "store/FileError.h"
#include "store/FileSystem.h"
#include "store/TextFile.h"
#include "ui/ClipboardKeeper.h"
#include "ui/FailureText.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace {
// Long enough for a busy program to read the pasted text; the user's own clipboard comes back after it.
constexpr int kRestoreDelayMs = 1500;
// How long the hint to paste by hand stays by the pointer.
constexpr int kHintMs = 4000;
// A caret placed further back than this is left at the end: so many key presses would show.
constexpr qsizetype kMostCaretKeys = 2000;
} // namespace

PickerHost::PickerHost(PickerLink link)
    : QObject(link.window), link_(std::move(link)), findTarget_(paste::rememberFocusedWindow),
      keeper_(new ClipboardKeeper(this)), restoreDelayMs_(kRestoreDelayMs) {
    auto* find = new QShortcut(QKeySequence::Find, link_.window);
    find->setObjectName(QStringLiteral("PickerShortcut"));
    // Opened from the program's own window, the pick is copied only: nothing to paste it into.
    connect(find, &QShortcut::activated, this, [this] {
        target_.reset();
        popUp(QString());
    });

    link_.onTextWritten(&index_, [this](const QString& path) { index_.fileChanged(path); });
}

PickerHost::~PickerHost() = default;

PickerWindow& PickerHost::picker() {
    if (!picker_) {
        picker_ = std::make_unique<PickerWindow>(
            index_, [this](settings::TextKey key) { return link_.textFor(key); });
        picker_->setTextFetch([this](const picker::Result& result) { return textFor(result); });
        picker_->setBeforeCopy([this](bool paste) { beforeCopy(paste); });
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
    // Asked from outside while the picker shows already: the window typed in is the one remembered.
    if (!picker_ || !picker_->isVisible())
        target_ = findTarget_();
    popUp(activationToken);
}

void PickerHost::showPicker(const QString& activationToken, std::unique_ptr<paste::Target> target) {
    target_ = std::move(target);
    popUp(activationToken);
}

void PickerHost::popUp(const QString& activationToken) {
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

void PickerHost::beforeCopy(bool paste) {
    pasting_ = paste && target_ && !target_->isOwnWindow() && (!pasteWanted_ || pasteWanted_());
    if (pasting_)
        keeper_->keep();
}

void PickerHost::confirmCopy(const QString& name, qsizetype characters, bool) {
    if (characters <= 0) {
        keeper_->drop();
        return;
    }
    link_.showNotice(link_.textFor(settings::TextKey::CopiedConfirmation).arg(name).arg(characters));
    if (!pasting_)
        return;
    keeper_->placed(QGuiApplication::clipboard()->text());
    // After the picker's hiding has reached the window system, so that the focus can go back.
    QTimer::singleShot(0, this, &PickerHost::pasteNow);
}

void PickerHost::pasteNow() {
    if (!target_)
        return;
    const paste::Outcome outcome =
        target_->paste(int(std::min<qsizetype>(picker().caretBack(), kMostCaretKeys)));
    if (outcome == paste::Outcome::Pasted) {
        keeper_->restoreAfter(restoreDelayMs_);
        return;
    }
    // The text stays on the clipboard for the user to paste.
    keeper_->drop();
    tellPasteByHand(outcome);
}

void PickerHost::tellPasteByHand(paste::Outcome outcome) {
    const QString text =
        link_.textFor(outcome == paste::Outcome::TargetElevated ? settings::TextKey::PasteTargetElevated
                                                                : settings::TextKey::PasteByHand);
    link_.showNotice(text);
    // The main window may be behind or minimised: the hint shows by the pointer too.
    QToolTip::showText(QCursor::pos(), text, nullptr, QRect(), kHintMs);
}
