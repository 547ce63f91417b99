#pragma once

#include "store/History.h"

#include <QObject>
#include <QString>

class PanelHost;
class QAction;
class QDialog;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QWidget;

namespace session {
class Session;
}

// The history of the open text: a window beside the main one (the list's menu "Text history…" or
// Ctrl+H) lists the kept versions newest first; the one chosen is shown with what it would bring back
// and take out of the editor's text marked, and "Restore this version" puts it into the editor as an
// edit that Ctrl+Z undoes.
class HistoryPanel : public QObject {
    Q_OBJECT
public:
    HistoryPanel(QWidget& window, session::Session& session, PanelHost& host, QPlainTextEdit& editor);

    // Fills the panel for the open text and shows it; nothing happens while no text is open.
    void open();

signals:
    void restored();

private:
    void makeDialog(QWidget& window);
    void applyLanguage();
    void fill();
    void showChosen();
    void restoreChosen();

    session::Session& session_;
    PanelHost& host_;
    QPlainTextEdit& editor_;
    QAction* menuAction_ = nullptr;
    QDialog* dialog_ = nullptr;
    QListWidget* versions_ = nullptr;
    QTextEdit* diff_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* close_ = nullptr;
    QString shownFor_; // the open text's file when the list was filled
    store::history::VersionList listed_;
};
