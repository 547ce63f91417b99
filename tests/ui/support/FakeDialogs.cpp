/*
 * Stands in for the real dialogs and answers at once from queues. A question that keeps a log is
 * logged first, then an armed failNext may throw, and only after that is an answer dequeued. So a
 * question that throws is still on record and leaves its answer for the next one.
 */
#include "FakeDialogs.h"

#include "ui/TitleDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QWidget>

#include <utility>

void FakeDialogs::throwIfFailing() {
    // Emptying failNext before the throw makes one armed exception hit one question; the one after
    // it is answered as usual.
    if (failNext)
        std::rethrow_exception(std::exchange(failNext, nullptr));
}

void FakeDialogs::showMessage(QWidget* parent, const QString& text) {
    messages << text;
    messagesOverVisibleWindow << (parent && parent->isVisible());
}

MessageButton FakeDialogs::messageDialog(QWidget*, const MessageRequest& request) {
    requests << request;
    throwIfFailing();
    if (messageAnswers.isEmpty()) {
        unexpected << QStringLiteral("message dialog: ") + request.text;
        return NoButton;
    }
    return messageAnswers.dequeue();
}

void FakeDialogs::runTitleDialog(TitleDialog& dialog) {
    // startText is the field as the caller left it, read before prepareToShow() runs.
    titleQuestions << TitleQuestion{dialog.windowTitle(), dialog.titleEdit->text()};
    throwIfFailing();
    dialog.prepareToShow();
    if (titleAnswers.isEmpty()) {
        unexpected << QStringLiteral("title dialog: ") + dialog.windowTitle();
        dialog.cancel();
        return;
    }
    const TitleAnswer answer = titleAnswers.dequeue();
    switch (answer.kind) {
    case TitleAnswer::Validate:
        dialog.titleEdit->setText(answer.text);
        dialog.validate();
        break;
    case TitleAnswer::Cancel:
        dialog.cancel();
        break;
    case TitleAnswer::CloseFrame: {
        QCloseEvent close;
        QCoreApplication::sendEvent(&dialog, &close);
        break;
    }
    }
}

std::optional<QColor> FakeDialogs::chooseColor(QWidget*, const QColor&) {
    throwIfFailing();
    if (colorAnswers.isEmpty()) {
        unexpected << QStringLiteral("colour dialog");
        return std::nullopt;
    }
    // A queued nullopt is a cancel the test planned, so unlike an empty queue it adds nothing to
    // `unexpected`.
    return colorAnswers.dequeue();
}

std::optional<QString> FakeDialogs::chooseFolder(QWidget*, const QString& title, const QString&) {
    folderTitles << title;
    throwIfFailing();
    if (folderAnswers.isEmpty()) {
        unexpected << QStringLiteral("folder chooser");
        return std::nullopt;
    }
    return folderAnswers.dequeue();
}

bool FakeDialogs::openLocalFile(const QString& path) {
    openedFiles << path;
    throwIfFailing();
    return openSucceeds;
}
