#include "ui/FailureText.h"

#include <QDir>

QString failureSentence(const store::Status& status) {
    using Code = store::Status::Code;
    const QString path = QDir::toNativeSeparators(status.path());
    switch (status.code()) {
    case Code::CannotOpen:
    case Code::NotAFile:
    case Code::TooLarge:
        return QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2").arg(path, status.reason());
    case Code::CannotCreate:
    case Code::OutsideStore:
        return QStringLiteral("Impossible de créer le fichier \"%1\". %2").arg(path, status.reason());
    case Code::NotWritten: {
        const QString message = QStringLiteral("Impossible d'écrire dans %1").arg(path);
        return status.reason().isEmpty() ? message : message + QStringLiteral(". ") + status.reason();
    }
    case Code::FolderNotMade:
        return QStringLiteral("Erreur") + QString::number(status.systemError());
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
