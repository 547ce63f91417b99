/*
 * Turns a failed store status into a sentence for the user, taking the catalogue's wording first
 * and a built-in French one when that is missing. Status codes that share a wording are grouped in
 * one switch, and those worded elsewhere fall through to an empty string.
 */
#include "ui/FailureText.h"

#include "ui/PanelHost.h"

#include <QDir>

namespace {

using settings::TextKey;

QString catalogueOr(const CatalogueLookup& textFor, TextKey key, const QString& former) {
    // An empty lookup function is allowed and counts as a catalogue without the text.
    const QString text = textFor ? textFor(key) : QString();
    return text.isEmpty() ? former : text;
}

} // namespace

CatalogueLookup catalogueOf(const PanelHost& host) {
    return [&host](TextKey key) { return host.textFor(key); };
}

QString failureSentence(const store::Status& status, const CatalogueLookup& textFor) {
    using Code = store::Status::Code;
    const QString path = QDir::toNativeSeparators(status.path());
    switch (status.code()) {
    case Code::CannotOpen:
    case Code::NotAFile:
    case Code::TooLarge:
        return catalogueOr(textFor, TextKey::CannotOpenFile,
                           QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2"))
            .arg(path, status.reason());
    case Code::CannotCreate:
    case Code::OutsideStore:
        return catalogueOr(textFor, TextKey::CannotCreateFile,
                           QStringLiteral("Impossible de créer le fichier \"%1\". %2"))
            .arg(path, status.reason());
    case Code::NotWritten: {
        const QString message =
            catalogueOr(textFor, TextKey::CannotWriteFile, QStringLiteral("Impossible d'écrire dans %1"))
                .arg(path);
        return status.reason().isEmpty() ? message : message + QStringLiteral(". ") + status.reason();
    }
    case Code::FolderNotMade: {
        const QString text = textFor ? textFor(TextKey::FolderError) : QString();
        const QString number = QString::number(status.systemError());
        // The fallback carries no path: system error 13 gives "Erreur13".
        return text.isEmpty() ? QStringLiteral("Erreur") + number : text.arg(path, number);
    }
    case Code::Ok:
    case Code::ForbiddenChars:
    case Code::NameTaken:
    case Code::CannotAdd:
    case Code::CannotRename:
    case Code::CannotDelete:
    case Code::TrashUnavailable:
        break;
    }
    return {};
}
