#pragma once

#include <QString>

// Where the program's own files are: the settings, the language catalogue and the default store root.
// The main window receives these instead of looking them up, so tests can point it at temporary files.
struct AppPaths {
    QString configFile;       // configuration.ini
    QString languagesFile;    // langues.ini
    QString defaultStoreRoot; // ends in the native separator
    QString recoveryDir;      // the recovery journal of unsaved texts; ends in the separator
    QString historyDir;       // the kept versions of the texts (empty: none kept); ends in the separator
    // The folder that a relative store root is read against, and that a root inside it is written
    // relative to: the executable's folder in the portable layout. Empty: roots stay as written, and a
    // relative one is taken from the current folder.
    QString storeBaseDir = {};
};

// Everything beside the executable, as on Windows. The recovery journal too: a copy carried on a stick
// keeps its unsaved texts with it, instead of leaving them on the computer it last ran on.
inline AppPaths portablePaths(const QString& exeDir) {
    QString dir = exeDir;
    if (!dir.endsWith('/'))
        dir += '/';
    return {dir + "configuration.ini", dir + "langues.ini", dir + "Canneds/",
            dir + "recovery/",         dir + "history/",    exeDir};
}
