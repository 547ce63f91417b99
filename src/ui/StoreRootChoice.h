#pragma once

#include <QString>

struct AppPaths;
class Dialogs;
class QWidget;

namespace settings {
class LanguageFile;
class SettingsFile;
} // namespace settings

// A configured store root that is no store (the system's root or one of its folders, a file, a link
// that loops) or that is gone (other than the default root: on a disk that is not plugged in, renamed)
// is not used: the user is told why, in the language stored in configuration.ini, and picks another
// folder, which becomes "Canneds" once it passes the same check (relative to paths.storeBaseDir when it
// lies inside it). Cancelled, this run uses the default root and "Canneds" stays as it was, to be asked
// about again at the next start. Returns the root to use, ending in the separator.
QString usableStoreRoot(QWidget* parent, Dialogs& dialogs, settings::SettingsFile& ini,
                        const settings::LanguageFile& catalogue, const QString& configured,
                        const AppPaths& paths);
