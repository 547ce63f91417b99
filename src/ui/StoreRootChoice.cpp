/*
 * Checks the configured store root before it is used and, while the root is refused, alternates
 * between a message giving the reason and a folder dialog. Both the loop and the storing of a new
 * root ask refusal(), so a folder that fails the check is not written to the settings. Cancelling
 * the dialog ends the loop with the default root and leaves the setting untouched.
 */
#include "ui/StoreRootChoice.h"

#include "settings/AppPaths.h"
#include "settings/LanguageFile.h"
#include "settings/PortableRoot.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"
#include "settings/TextKeys.h"
#include "store/Paths.h"
#include "store/StoreBounds.h"
#include "ui/Dialogs.h"
#include "ui/MessageTexts.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

using settings::TextKey;

TextKey reasonKey(store::RootProblem problem) {
    switch (problem) {
    case store::RootProblem::File:
        return TextKey::StoreRootIsFile;
    case store::RootProblem::Loop:
        return TextKey::StoreRootIsLoop;
    // refusal() returns before it gets here with None, so the text after the switch is in effect
    // the one for SystemFolder.
    case store::RootProblem::SystemFolder:
    case store::RootProblem::None:
        break;
    }
    return TextKey::StoreRootIsSystemFolder;
}

// Why a root cannot serve: it is no store, or it is gone (the default root aside, which start-up makes
// when it can). None when it serves.
std::optional<TextKey> refusal(const QString& root, const QString& defaultRoot) {
    const store::RootProblem problem = store::storeRootProblem(root);
    if (problem != store::RootProblem::None)
        return reasonKey(problem);
    // A missing default root passes, so a start without that folder brings up no message.
    if (!QFileInfo(root).isDir() && !settings::samePath(root, defaultRoot))
        return TextKey::StoreRootIsMissing;
    return std::nullopt;
}

} // namespace

QString usableStoreRoot(QWidget* parent, Dialogs& dialogs, settings::SettingsFile& ini,
                        const settings::LanguageFile& catalogue, const QString& configured,
                        const AppPaths& paths) {
    // Start-up has not chosen the language box's entry yet: the stored language speaks.
    QString language = settings::readText(ini, settings::SettingKey::Language);
    // With an empty catalogue the stored language stays, since constFirst() needs at least one
    // entry.
    if (!catalogue.languages().contains(language) && !catalogue.languages().isEmpty())
        language = catalogue.languages().constFirst();
    const auto text = [&](TextKey key) { return catalogue.text(language, settings::catalogueKey(key)); };
    QString root = configured;
    for (std::optional<TextKey> reason = refusal(root, paths.defaultStoreRoot); reason;
         reason = refusal(root, paths.defaultStoreRoot)) {
        dialogs.showMessage(parent, withArguments(text(TextKey::StoreRootRefused),
                                                  {QDir::toNativeSeparators(root), text(*reason)}));
        const std::optional<QString> chosen =
            dialogs.chooseFolder(parent, text(TextKey::ChooseStoreRootTitle), QDir::homePath());
        if (!chosen) {
            // The default root may be missing, as refusal() lets it pass, so it is made before it
            // is returned.
            QDir().mkpath(paths.defaultStoreRoot);
            return paths.defaultStoreRoot;
        }
        root = store::WithTrailingSeparator(QDir::toNativeSeparators(*chosen));
        // A refused choice is not stored; the loop's own check then tells its reason and asks
        // again.
        if (!refusal(root, paths.defaultStoreRoot))
            settings::write(ini, settings::SettingKey::StoreRoot,
                            settings::storedRootText(root, paths.storeBaseDir));
    }
    return root;
}
