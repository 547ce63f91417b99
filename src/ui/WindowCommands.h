#pragma once

#include "ui/PreviewFile.h"

#include <QObject>
#include <QString>

#include <functional>

struct AppPaths;
class QAction;

class EditorFill;
class EditorView;
class JournalKeeper;
class MarkupToolbar;
class QPlainTextEdit;
class QWidget;
class SpeechList;
class WindowHost;

namespace session {
class Session;
}

// What the window's own buttons and the editor's keys do: "Copier" (and the list's copy), "PhpBB",
// "Prévisualiser" and "?", Ctrl+S and Ctrl+O, select all and the style keys in the editor, and the
// enabling rule when the focus enters the editor. Owns the preview page this run wrote.
class WindowCommands : public QObject {
    Q_OBJECT
public:
    // What the commands reach of the window.
    struct Parts {
        QPlainTextEdit* editor;
        SpeechList* speechList;
        MarkupToolbar* toolbar;
        EditorView* view;
        EditorFill* fill;
        JournalKeeper* keeper;
        std::function<void(const QString&)> notice; // a short message over the editor
        // A passing confirmation over the editor, which leaves a message still shown in place.
        std::function<void(const QString&)> passingNotice;
        const AppPaths* paths; // where the settings, the journal and the history are
    };

    // Connects the buttons of the control table, the save shortcut and the editor's keys of `window`.
    WindowCommands(QWidget& window, WindowHost& host, session::Session& session, Parts parts);

    // Puts the editor's whole text on the clipboard, as plain text, and says so in the window.
    void copyText();
    // The editor and the markup toolbar are enabled exactly while an entry of the list is selected.
    void applyEnablingRule();
    // The texts of the chosen language: the editor's hint while no text is open.
    void applyLanguage();
    // Says that the open text may only be read (`path` leads out of the store).
    void tellReadOnly(const QString& path);
    // Only the preview page this run wrote goes (close); a test.html of the user's stays.
    void removePreview() { previewFile_.removeIfOurs(); }

signals:
    // "Copier", the list menu or a double-click put the editor's text on the clipboard.
    void textCopied(qsizetype characters);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectButtons(QWidget& window);
    // The forum group's menu: "Open the texts folder".
    void addFolderMenu(QWidget& window);
    bool editorKey(int key, Qt::KeyboardModifiers modifiers);
    void checkPhpbb();
    void showPreview();
    void showAbout();
    void saveNow();
    void reloadEditor();
    // While no text is open the disabled editor says what to do; an open text, even an empty one, shows
    // no hint.
    void showEditorHint();
    // A save point wrote `path`: said in the window as a copy is.
    void tellSaved(const QString& path);

    WindowHost& host_;
    session::Session& session_;
    Parts parts_;
    PreviewFile previewFile_;
    QAction* openStoreAction_ = nullptr; // "Open the texts folder", in the forum group's menu
    bool savedTold_ = false;             // a save point told what it wrote since Ctrl+S began
};
