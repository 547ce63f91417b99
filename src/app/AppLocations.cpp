#include "app/AppLocations.h"

AppPaths chooseAppPaths(const QString& exeDir) {
    return portablePaths(exeDir);
}
