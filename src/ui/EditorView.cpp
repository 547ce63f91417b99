#include "ui/EditorView.h"

#include "ui/AsideWork.h"
#include "ui/EditorFill.h"
#include "ui/WindowHost.h"

#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTimer>

#include <utility>

EditorView::EditorView(QPlainTextEdit& editor, EditorFill& fill, WindowHost& host, QWidget& window)
    : QObject(&window), editor_(editor), fill_(fill), host_(host), window_(window) {
    connect(editor_.document(), &QTextDocument::contentsChanged, this, [this] {
        copyValid_ = false;
        copy_.clear();
    });
}

QString EditorView::editorText() const {
    // A long text still going into the editor counts whole: a save point never writes a part of it.
    if (fill_.busy())
        return fill_.shownText();
    // A long text is read a piece at a time between turns of the event loop, and kept until it changes.
    if (editor_.document()->characterCount() >= aside::kCaptureFrom) {
        if (!copyValid_) {
            // Reading it turns the event loop: a close or another program's change waits, as for a save.
            const_cast<EditorView*>(this)->holdWhile([this] { copy_ = aside::capture(*editor_.document()); });
            copyValid_ = true;
        }
        return copy_;
    }
    // toPlainText() would turn every no-break space into a plain one, and French texts are full of them.
    QString text = editor_.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void EditorView::showText(const QString& text) {
    fill_.show(text);
}

void EditorView::replaceText(const QString& text) {
    fill_.replace(text);
}

void EditorView::readOnlyText(bool readOnly, const QString& path) {
    // A text reached through a link out of the store can be read and copied, never edited: no save
    // point would write it, and edits would be lost.
    editor_.setReadOnly(readOnly);
    if (readOnly)
        emit readOnlyShown(path);
}

void EditorView::runAside(const std::function<void()>& work) {
    holdWhile([&work] { aside::run(work); });
}

void EditorView::holdWhile(const std::function<void()>& body) {
    // Whatever comes in meanwhile (another program's change, the journal's timer, a close) waits for
    // the end, as it waits for any handler's.
    ++asideDepth_;
    const auto done = qScopeGuard([this] {
        --asideDepth_;
        if (asideDepth_ == 0 && std::exchange(closeAfterAside_, false))
            QTimer::singleShot(0, &window_, &QWidget::close);
    });
    host_.holdWhile(body);
}
