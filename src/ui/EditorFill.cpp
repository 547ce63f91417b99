#include "ui/EditorFill.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {

constexpr qsizetype kPiece = 64 * 1024; // characters
// Time given to the pieces per turn of the event loop: half a frame at 60 Hz.
constexpr qint64 kTurnMilliseconds = 8;

// Where a piece starting at `from` ends: never between the two halves of a surrogate pair.
qsizetype pieceEnd(const QString& text, qsizetype from, qsizetype size) {
    qsizetype end = std::min(text.size(), from + size);
    if (end < text.size() && text.at(end).isLowSurrogate())
        ++end;
    return end;
}

} // namespace

EditorFill::EditorFill(QPlainTextEdit& editor, QObject* parent)
    : QObject(parent), editor_(editor), timer_(new QTimer(this)) {
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &EditorFill::addPieces);
    editor_.installEventFilter(this);
}

bool EditorFill::eventFilter(QObject* watched, QEvent* event) {
    // Typing goes to the editor once it is whole and writable again, so no key is dropped.
    if (watched == &editor_ && busy() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod))
        finish();
    return QObject::eventFilter(watched, event);
}

QString EditorFill::asShown(const QString& text) {
    // Four vectorised searches cost less than one loop testing each character for all four.
    const char16_t changed[] = {u'\r', QChar::ParagraphSeparator, 0xFDD0, 0xFDD1};
    if (std::none_of(std::begin(changed), std::end(changed),
                     [&text](char16_t c) { return text.contains(QChar(c)); }))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        switch (c.unicode()) {
        case u'\r':
            if (k + 1 < text.size() && text.at(k + 1) == u'\n')
                ++k;
            shown.append(u'\n');
            break;
        case QChar::ParagraphSeparator:
        case 0xFDD0: // QTextBeginningOfFrame
        case 0xFDD1: // QTextEndOfFrame
            shown.append(u'\n');
            break;
        default:
            shown.append(c);
        }
    }
    return shown;
}

void EditorFill::show(const QString& text) {
    if (busy())
        done(); // the rest of the former text is not wanted any more
    if (text.size() <= kWholeAtOnce) {
        editor_.setPlainText(text);
        return;
    }
    text_ = text;
    shown_ = asShown(text);
    wasReadOnly_ = editor_.isReadOnly();
    editor_.setReadOnly(true);
    const qsizetype first = pieceEnd(text_, 0, kPiece);
    editor_.setPlainText(text_.first(first));
    // The pieces are not steps the user could undo, and the caret stays at the start, as after
    // setPlainText().
    editor_.document()->setUndoRedoEnabled(false);
    next_ = first;
    timer_->start();
}

void EditorFill::replace(const QString& text) {
    finish();
    QTextCursor cursor(editor_.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(asShown(text));
    cursor.endEditBlock();
    // The caret goes to the start, as after show().
    cursor.movePosition(QTextCursor::Start);
    editor_.setTextCursor(cursor);
}

void EditorFill::addPiece(qsizetype size) {
    const qsizetype end = pieceEnd(text_, next_, size);
    QTextCursor cursor(editor_.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text_.sliced(next_, end - next_));
    next_ = end;
    if (next_ >= text_.size())
        done();
}

void EditorFill::addPieces() {
    QElapsedTimer clock;
    clock.start();
    do
        addPiece(kPiece);
    while (busy() && clock.elapsed() < kTurnMilliseconds);
}

void EditorFill::finish() {
    if (busy())
        addPiece(text_.size());
}

void EditorFill::done() {
    timer_->stop();
    next_ = -1;
    editor_.document()->setUndoRedoEnabled(true);
    editor_.document()->setModified(false);
    editor_.setReadOnly(wasReadOnly_);
    text_.clear();
    shown_.clear();
}
