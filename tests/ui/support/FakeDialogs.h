#pragma once

#include "ui/Dialogs.h"

#include <QColor>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

// Answers the window's questions from queues filled by a test and records everything shown.
// A question with no queued answer is recorded in `unexpected` and cancelled.
class FakeDialogs : public Dialogs {
public:
    struct TitleAnswer {
        enum Kind { Validate, Cancel, CloseFrame } kind;
        QString text; // typed into the field before Validate
    };
    struct TitleQuestion {
        QString caption;
        QString startText;
    };

    // What the window showed.
    QStringList messages;                  // plain message boxes, in order
    QList<bool> messagesOverVisibleWindow; // for each, whether the window it stood over was shown
    QList<MessageRequest> requests;
    QList<TitleQuestion> titleQuestions;
    QStringList openedFiles;
    QStringList unexpected;

    // What the test answers.
    QQueue<MessageButton> messageAnswers;
    QQueue<TitleAnswer> titleAnswers;
    QQueue<std::optional<QColor>> colorAnswers;
    QQueue<std::optional<QString>> folderAnswers;
    QStringList folderTitles; // the folder chooser's captions, in order
    bool openSucceeds = true;
    // Thrown by the next question or request instead of an answer: a handler meeting an exception.
    std::exception_ptr failNext;

    void answerTitle(const QString& text) { titleAnswers.enqueue({TitleAnswer::Validate, text}); }
    void cancelTitle() { titleAnswers.enqueue({TitleAnswer::Cancel, {}}); }
    void answerMessage(MessageButton button) { messageAnswers.enqueue(button); }

    void showMessage(QWidget* parent, const QString& text) override;
    MessageButton messageDialog(QWidget* parent, const MessageRequest& request) override;
    void runTitleDialog(TitleDialog& dialog) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    bool openLocalFile(const QString& path) override;
    std::optional<QString> chooseFolder(QWidget* parent, const QString& title, const QString& start) override;

private:
    void throwIfFailing();
};
