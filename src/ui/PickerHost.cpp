#include "ui/PickerHost.h"

#include "store/FileError.h"
#include "store/TextFile.h"
#include "ui/FailureText.h"
#include "ui/MainWindow.h"

#include <QLabel>
#include <QShortcut>
#include <QTimer>

#include <utility>

PickerHost::PickerHost(MainWindow& window) : QObject(&window), window_(window) {
    auto* find = new QShortcut(QKeySequence::Find, &window_);
    find->setObjectName(QStringLiteral("PickerShortcut"));
    connect(find, &QShortcut::activated, this, [this] { showPicker(); });

    connect(&window_, &MainWindow::textWritten, &index_, &picker::BackgroundIndex::fileChanged);
}

PickerHost::~PickerHost() = default;

PickerWindow& PickerHost::picker() {
    if (!picker_) {
        picker_ = std::make_unique<PickerWindow>(
            index_, [this](settings::TextKey key) { return window_.textFor(key); });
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
    index_.start(window_.session().storeRoot());
}

void PickerHost::showPicker(const QString& activationToken) {
    startIndex();
    // Speeches added, renamed or deleted in the current forum since the last look.
    if (!window_.session().forum().isEmpty())
        index_.forumChanged(window_.session().forum());
    PickerWindow& shown = picker();
    shown.applyLanguageTexts();
    shown.setCurrentForum(window_.session().forum());
    shown.popUp(activationToken.toUtf8());
}

PickerWindow::Fetched PickerHost::textFor(const picker::Result& result) const {
    // The open text is copied as the editor holds it, unsaved changes included, as "Copier" would.
    if (!window_.session().openTextPath().isEmpty() && result.path == window_.session().openTextPath())
        return {window_.editorText(), QString()};
    try {
        return {store::readTextFile(result.path).text, QString()};
    } catch (const store::FileError& error) {
        return {std::nullopt, failureSentence(error.status())};
    }
}

void PickerHost::open(const picker::Result& result) {
    // Every step goes through the window's own handlers, so each saves the open text as a click would.
    window_.openText(result.forum, result.speech, result.subcat);
    window_.raise();
    window_.activateWindow();
}

void PickerHost::confirmCopy(const QString& name, qsizetype characters) {
    if (characters <= 0)
        return;
    window_.showNotice(window_.textFor(settings::TextKey::CopiedConfirmation).arg(name).arg(characters));
}
