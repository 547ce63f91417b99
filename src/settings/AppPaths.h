#pragma once

#include <QString>

// Where the program's own files are: the settings, the language catalogue and the default store root.
// The main window receives these instead of looking them up, so tests can point it at temporary files.
struct AppPaths {
    QString configFile;       // configuration.ini
    QString languagesFile;    // langues.ini
    QString defaultStoreRoot; // ends in the native separator
};

// Everything beside the executable, as on Windows.
inline AppPaths portablePaths(const QString& exeDir) {
    QString dir = exeDir;
    if (!dir.endsWith('/'))
        dir += '/';
    return {dir + "configuration.ini", dir + "langues.ini", dir + "Canneds/"};
}
