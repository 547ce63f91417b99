#pragma once

#include "store/Operations.h"

#include <QString>

// The catalogue key of the message for a store operation's outcome; empty for Done and for SystemError,
// which the window words with the system's error number.
inline QString CatalogueKeyOf(store::Outcome outcome) {
    switch (outcome) {
    case store::Outcome::ForbiddenChars:
        return QStringLiteral("CaractèresInterdits");
    case store::Outcome::NameTaken:
        return QStringLiteral("NomPris");
    case store::Outcome::CannotAdd:
        return QStringLiteral("ImpossibleAjouter");
    case store::Outcome::CannotRename:
        return QStringLiteral("ImpossibleModifier");
    case store::Outcome::CannotDelete:
        return QStringLiteral("ImpossibleSupprimer");
    case store::Outcome::Done:
    case store::Outcome::SystemError:
        break;
    }
    return QString();
}
