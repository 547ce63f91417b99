#pragma once

#include "WindowFixture.h"

#include <QMap>
#include <QString>
#include <QStringList>

// A started window whose forum "Aide" holds the given speeches (name -> text, written as UTF-8) and is
// the current forum, in the language "Français" unless the settings lines name another.
class OpenWindow : public WindowFixture {
public:
    explicit OpenWindow(const QMap<QString, QString>& speeches = {}, const QStringList& moreSettings = {});

    QString readSpeech(const QString& name) const; // the ".txt" file's text, UTF-8
    // Selects the entry as a click does, puts `text` in the editor and selects [start, start + length).
    void edit(const QString& name, const QString& text, int start, int length);
};
