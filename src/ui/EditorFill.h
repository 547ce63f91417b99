#pragma once

#include <QObject>
#include <QString>

class QPlainTextEdit;
class QTimer;

// Puts a text into the editor. A long one goes in a piece at a time from the event loop, so that the
// window keeps painting and answering while the document grows (building a document of megabytes in
// one call blocks the window for a noticeable while); the editor is read-only until the text is whole,
// and a key typed into it before then puts the rest in at once, so the key lands in the whole text.
// While pieces are missing, shownText() is what the editor will hold once whole, so that a save point
// never sees a part of the text; finish() puts the rest in at once (the window calls it before any
// handler acts on the editor).
class EditorFill : public QObject {
    Q_OBJECT
public:
    // Texts up to this many characters go in at once.
    static constexpr qsizetype kWholeAtOnce = 256 * 1024;

    explicit EditorFill(QPlainTextEdit& editor, QObject* parent = nullptr);

    void show(const QString& text);
    // Replaces the whole text as one step of the editor's undo history, whatever its length.
    void replace(const QString& text);
    bool busy() const { return next_ >= 0; }
    void finish();
    // The text as the editor gives it back once whole: the editor turns a paragraph separator (and the
    // characters Qt uses as frame marks) into a line break.
    const QString& shownText() const { return shown_; }

    static QString asShown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addPiece(qsizetype size);
    void addPieces();
    void done();

    QPlainTextEdit& editor_;
    QTimer* timer_;
    QString text_;
    QString shown_;
    qsizetype next_ = -1; // where the next piece starts; -1: nothing pending
    bool wasReadOnly_ = false;
};
