#pragma once

#include "FakeDialogs.h"
#include "ui/MainWindow.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A main window started over a temporary folder: a store with the forum "Aide" holding the given
// speeches (name -> text), a small catalogue in "Français" and "English", and configuration.ini
// naming both ("Langue2" is "Français" unless given), plus any further "key=value" lines.
class OpenWindow {
public:
    explicit OpenWindow(const QMap<QString, QString>& speeches = {}, const QStringList& moreSettings = {});
    ~OpenWindow();

    FakeDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<TForm1> form;

    QString speechPath(const QString& name) const;
    QString readSpeech(const QString& name) const; // the file's text, UTF-8
    // The selection a left click on the entry makes.
    void select(const QString& name);
    // Selects the entry, puts `text` in the editor and selects [start, start + length).
    void edit(const QString& name, const QString& text, int start, int length);
};
