#include "FakeDialogs.h"

#include "ui/TitleDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>

#include <utility>

void FakeDialogs::throwIfFailing() {
    if (failNext)
        std::rethrow_exception(std::exchange(failNext, nullptr));
}

void FakeDialogs::showMessage(QWidget*, const QString& text) {
    messages << text;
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

void FakeDialogs::runTitleDialog(TForm2& dialog) {
    titleQuestions << TitleQuestion{dialog.windowTitle(), dialog.Titre->text()};
    throwIfFailing();
    dialog.FormActivate();
    if (titleAnswers.isEmpty()) {
        unexpected << QStringLiteral("title dialog: ") + dialog.windowTitle();
        dialog.AnnulerClick();
        return;
    }
    const TitleAnswer answer = titleAnswers.dequeue();
    switch (answer.kind) {
    case TitleAnswer::Validate:
        dialog.Titre->setText(answer.text);
        dialog.ValiderClick();
        break;
    case TitleAnswer::Cancel:
        dialog.AnnulerClick();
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
    return colorAnswers.dequeue();
}

bool FakeDialogs::openLocalFile(const QString& path) {
    openedFiles << path;
    throwIfFailing();
    return openSucceeds;
}
