#pragma once

#include "settings/AppPaths.h"

#include <QString>

#include <optional>

// The two ways the program can be laid out on disk.
//  - Portable: configuration.ini, langues.ini and the default store root "Canneds/" sit beside the
//    executable, as on Windows. Chosen when configuration.ini already stands there, or when the
//    executable's folder is writable and langues.ini stands in it (an unpacked copy), unless it is a
//    build folder, which a rebuild deletes.
//  - Installed: the executable lies in a folder that is not the user's (/usr/bin), or lies alone in a
//    writable one (root, a ~/.local prefix). configuration.ini goes to the user's configuration folder,
//    the store root to the user's data folder, and langues.ini is read from the installation's data folder.
//    On Windows: %APPDATA%\Parlokeeper\configuration.ini and Documents\Parlokeeper\Canneds\, with
//    langues.ini beside the installed executable.
enum class AppLayout { Portable, Installed };

// What the choice depends on. chooseAppPaths(exeDir) gathers these from the system; tests fill them in.
struct AppPlaces {
    QString exeDir;
    bool exeDirWritable = false;
    QString userConfigDir;    // the user's configuration folder for this program
    QString userDataDir;      // the user's data folder for this program
    QString installedDataDir; // the installation's data folder, where langues.ini ships
    QString userStateDir;     // the user's state folder for this program (the recovery journal)
    bool buildFolder = false; // the executable is in a build folder, which a rebuild deletes
};

AppLayout chooseAppLayout(const AppPlaces& places);

// The files of the chosen layout. In the installed layout the user's configuration and data folders
// are created when missing, so that the first settings write and the creation of the store root (one
// level only) succeed.
AppPaths appPathsFor(const AppPlaces& places);

// The user's state folder for this program: $XDG_STATE_HOME (else ~/.local/state) on Linux and the
// other freedesktop systems, the local (not roaming) application data folder elsewhere. The application
// name must be set first.
QString userStateDir();

// The installation's data folder as seen from an installed executable's folder.
QString installedDataDirFor(const QString& exeDir);

struct StoreMove;

// Chooses where configuration.ini, langues.ini and the default store root live for this run. The
// application name must be set first: the user's folders are named after it. Run from a build folder,
// it takes the installed layout and moves a store left there by an earlier run out of it
// (moveOutOfBuildFolder); `move` then tells what became of it. A store that cannot be moved keeps the
// portable layout for this run.
AppPaths chooseAppPaths(const QString& exeDir, std::optional<StoreMove>* move = nullptr);
