#pragma once

#include "FakeDialogs.h"
#include "session/RecoveryJournal.h"
#include "session/Session.h"
#include "settings/AppPaths.h"
#include "ui/MainWindow.h"
#include "ui/WindowHost.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A temporary installation: langues.ini, configuration.ini and a store root in one temporary folder,
// and a main window started over them with its dialogs answered by FakeDialogs.
//
// The catalogue has two languages, "English" and "Français"; every text is the language's tag, a colon
// and the key ("en:ChoisirForum"), so that a test reads which text was shown. The texts that repeat
// values add their places (" %1": "fr:ValeurEntiereIncorrecte %1"; the copy confirmation " %1 %2"), so
// that a test also reads the values.
class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    QString dir() const { return dir_.path() + QLatin1Char('/'); }
    QString root() const { return dir() + QStringLiteral("Canneds/"); }
    AppPaths paths() const;

    // "Parlokeeper" section lines, written before the window starts; Canneds points at root().
    void writeConfig(const QStringList& lines);
    QString configText() const;
    QString setting(const QString& key) const; // the value in configuration.ini, null when absent

    void makeForum(const QString& forum);
    void writeFile(const QString& relative, const QByteArray& bytes);
    // Another program makes saving `speech` of `forum` impossible: on Linux a file takes the forum
    // folder's place, so the save can neither write the text nor make the folder again. On Windows a
    // deleted folder keeps its name while the program watches it, so a folder takes the text's place.
    void blockSaves(const QString& forum, const QString& speech);
    // Takes the file or folder of blockSaves() away again (the forum folder stays missing on Linux).
    void unblockSaves(const QString& forum, const QString& speech);
    QByteArray readFile(const QString& relative) const;
    bool exists(const QString& relative) const;
    QStringList forumFiles(const QString& forum) const; // sorted file names
    // The trash of this installation: "files" or "info", sorted entry names.
    QStringList trashEntries(const QString& sub) const;

    // Starts the window (FormCreate). Returns FormCreate's result. Shown, the window is painted and has
    // written what start-up writes to configuration.ini; not shown, it writes that at its close.
    bool start(bool show = false);
    MainWindow& form() { return *form_; }
    // The program ends: its window goes, and its watches on the store with it.
    void end() { form_.reset(); }
    FakeDialogs dialogs;

    // Selects a speech as a click on the list does (press and release over the entry).
    void clickCanned(const QString& name);
    // Picks a forum as the user does.
    void pickForum(const QString& forum);
    QString editorText() const;
    void setEditorText(const QString& text);

    static QString text(const QString& key) { return QStringLiteral("en:") + key; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> form_;
    QByteArray savedProfile_;
    QByteArray savedHome_;
    QByteArray savedDataHome_;
};
