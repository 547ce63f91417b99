#pragma once

#include "settings/AppPaths.h"

// Chooses where configuration.ini, langues.ini and the default store root live for this run.
AppPaths chooseAppPaths(const QString& exeDir);
