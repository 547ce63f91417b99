#include "ui/StoreRootChoice.h"

#include "settings/LanguageFile.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"
#include "settings/TextKeys.h"
#include "store/Paths.h"
#include "store/StoreBounds.h"
#include "ui/Dialogs.h"
#include "ui/MessageTexts.h"

#include <QDir>

#include <optional>

namespace {

using settings::TextKey;

TextKey reasonKey(store::RootProblem problem) {
    switch (problem) {
    case store::RootProblem::File:
        return TextKey::StoreRootIsFile;
    case store::RootProblem::Loop:
        return TextKey::StoreRootIsLoop;
    case store::RootProblem::SystemFolder:
    case store::RootProblem::None:
        break;
    }
    return TextKey::StoreRootIsSystemFolder;
}

} // namespace

QString usableStoreRoot(QWidget* parent, Dialogs& dialogs, settings::SettingsFile& ini,
                        const settings::LanguageFile& catalogue, const QString& configured,
                        const QString& defaultRoot) {
    // Start-up has not chosen the language box's entry yet: the stored language speaks.
    QString language = settings::readText(ini, settings::SettingKey::Language);
    if (!catalogue.languages().contains(language) && !catalogue.languages().isEmpty())
        language = catalogue.languages().constFirst();
    const auto text = [&](TextKey key) { return catalogue.text(language, settings::catalogueKey(key)); };
    QString root = configured;
    for (store::RootProblem problem = store::storeRootProblem(root); problem != store::RootProblem::None;
         problem = store::storeRootProblem(root)) {
        dialogs.showMessage(parent,
                            withArguments(text(TextKey::StoreRootRefused),
                                          {QDir::toNativeSeparators(root), text(reasonKey(problem))}));
        const std::optional<QString> chosen =
            dialogs.chooseFolder(parent, text(TextKey::ChooseStoreRootTitle), QDir::homePath());
        if (!chosen) {
            QDir().mkpath(defaultRoot);
            return defaultRoot;
        }
        root = store::WithTrailingSeparator(QDir::toNativeSeparators(*chosen));
        if (store::storeRootProblem(root) == store::RootProblem::None)
            settings::write(ini, settings::SettingKey::StoreRoot, root);
    }
    return root;
}
