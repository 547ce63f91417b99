#pragma once

#include "settings/TextKeys.h"

#include <QDialog>
#include <QList>
#include <QString>

class PanelHost;

// The About box: the version, what the program is, where its files are (each folder with a button that
// opens it in the desktop's file manager), the licence, the rights and the contact. It is a window of
// its own beside the main window, not a question: the program goes on while it is open.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    struct Folder {
        settings::TextKey label;
        QString path; // a folder; empty: the row is left out
    };

    AboutBox(QWidget* parent, PanelHost& host, const QList<Folder>& folders);

    // Opens `folder` in the desktop's file manager; a failure is told in the chosen language.
    static void openFolder(PanelHost& host, const QString& folder);

private:
    void addFolderRows(class QGridLayout& grid, const QList<Folder>& folders);

    PanelHost& host_;
};
