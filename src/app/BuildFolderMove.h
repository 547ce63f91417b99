#pragma once

#include "app/AppLocations.h"
#include "settings/TextKeys.h"

#include <QString>

#include <functional>
#include <optional>

// A build folder (the executable in bin/ with CMakeCache.txt one level up) goes when the program is
// rebuilt from nothing, so the program run from there keeps its files where an installed program keeps
// them. A store that an earlier run left beside such an executable is moved out of it, once.

// Whether `exeDir` is the bin/ folder of a CMake build.
bool isBuildFolder(const QString& exeDir);

// What became of the store found in the build folder.
struct StoreMove {
    QString from; // the store in the build folder
    QString to;   // where it went, or where it should have gone
    bool moved = false;
    QString reason; // the system's reason when it could not be moved
};

// Moves the store "Canneds/" beside the executable to the user's data folder (renamed, never copied:
// nothing can be half moved), then configuration.ini to the user's configuration folder (its "Canneds"
// following the store) and the unsaved texts of recovery/ to the user's state folder. What already
// stands in the user's folders is kept: the store then goes beside it as "Canneds (build folder)", and
// the build folder's settings stay where they are. Nothing else is moved when the store cannot be.
// No store beside the executable: nothing is reported (settings and recovery files still move).
std::optional<StoreMove> moveOutOfBuildFolder(const AppPlaces& places);

// The message that tells the user about the move, from the catalogue.
QString storeMoveText(const StoreMove& move, const std::function<QString(settings::TextKey)>& textFor);
