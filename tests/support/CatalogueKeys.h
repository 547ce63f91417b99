#pragma once

#include <QStringList>

// Every key of langues.ini that the program looks up: 22 interface texts, then the messages.
inline const QStringList& catalogueKeys() {
    static const QStringList keys = {
        QStringLiteral("Ajouter"),
        QStringLiteral("Supprimer"),
        QStringLiteral("Modifier"),
        QStringLiteral("CopierPressePapier"),
        QStringLiteral("Couleur"),
        QStringLiteral("Taille"),
        QStringLiteral("Liste"),
        QStringLiteral("Code"),
        QStringLiteral("Citation"),
        QStringLiteral("ForumsEtLangues"),
        QStringLiteral("Recherche"),
        QStringLiteral("AjouterForum"),
        QStringLiteral("ModifierForum"),
        QStringLiteral("SupprimerForum"),
        QStringLiteral("CopyBtn"),
        QStringLiteral("Previsu"),
        QStringLiteral("Valider"),
        QStringLiteral("Annuler"),
        QStringLiteral("SubCatInc"),
        QStringLiteral("AddSubCanned"),
        QStringLiteral("RenSubCanned"),
        QStringLiteral("DelSubCanned"),
        QStringLiteral("ChoisirForum"),
        QStringLiteral("CaractèresInterdits"),
        QStringLiteral("ImpossibleAjouter"),
        QStringLiteral("ImpossibleModifier"),
        QStringLiteral("ImpossibleSupprimer"),
        QStringLiteral("NomPris"),
        QStringLiteral("NewC"),
        QStringLiteral("RenC"),
        QStringLiteral("SupprimerForumC"),
        QStringLiteral("SupprimerCanned"),
        QStringLiteral("SupprimerForumCorbeille"),
        QStringLiteral("SupprimerCannedCorbeille"),
        QStringLiteral("SupprimerSousCatCorbeille"),
        QStringLiteral("Oui"),
        QStringLiteral("Non"),
        QStringLiteral("NeedConv"),
        QStringLiteral("NoNeedConv"),
    };
    return keys;
}
