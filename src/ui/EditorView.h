#pragma once

#include "session/Session.h"

#include <QObject>
#include <QString>

#include <functional>

class EditorFill;
class QPlainTextEdit;
class QWidget;
class WindowHost;

// The editor as the session sees it: its text exactly as typed, the text a load shows (a long one put
// in a piece at a time), a text that may only be read, and the slow steps of a long text's save run
// aside while the window goes on painting. What the session reports goes out as signals.
class EditorView : public QObject, public session::TextView {
    Q_OBJECT
public:
    // window: closed once a save that ran aside is over, when a close was asked meanwhile.
    EditorView(QPlainTextEdit& editor, EditorFill& fill, WindowHost& host, QWidget& window);

    // The editor's text exactly as typed: no-break spaces stay, paragraphs end in line feeds. A long
    // text still going in counts whole.
    QString editorText() const override;
    void showText(const QString& text) override;
    void replaceText(const QString& text) override;
    void filesChanged() override { emit filesWereChanged(); }
    void fileWritten(const QString& path) override { emit textWritten(path); }
    void outsideVersionKept(const QString& versionName) override { emit versionKept(versionName); }
    void goneFileWrittenBack(const QString& path) override { emit writtenBack(path); }
    void readOnlyText(bool readOnly, const QString& path) override;
    void runAside(const std::function<void()>& work) override;

    // True while a long text's save runs aside.
    bool isSaving() const { return asideDepth_ > 0; }
    // A close asked while a save runs aside: the window closes once the save is over.
    void closeWhenSaved() { closeAfterAside_ = true; }

signals:
    // A load or a write changed what the files behind the editor hold.
    void filesWereChanged();
    // A save point wrote the editor's text to this file of the store.
    void textWritten(const QString& path);
    // A save point kept the outside version beside the open text under this name.
    void versionKept(const QString& versionName);
    // A save point wrote again a file that another program had deleted or moved while it held edits.
    void writtenBack(const QString& path);
    // The text just shown may only be read: `path` leads out of the store through a link.
    void readOnlyShown(const QString& path);

private:
    // Runs `body`, which turns the event loop, as one handler that holds back closes and reports.
    void holdWhile(const std::function<void()>& body);

    QPlainTextEdit& editor_;
    EditorFill& fill_;
    WindowHost& host_;
    QWidget& window_;
    // While a long text's save runs aside (see AsideWork.h): a close asked meanwhile waits for its end.
    int asideDepth_ = 0;
    bool closeAfterAside_ = false;
    // The long editor text as last read, until the document changes: several save steps ask for it.
    mutable QString copy_;
    mutable bool copyValid_ = false;
};
