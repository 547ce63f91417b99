#pragma once

#include "store/Status.h"

#include <QString>

// The sentence for a file or folder that failed, worded from its Status as the program has always said
// it: the platform's own French messages with the path and the system's reason ("Impossible d'ouvrir le
// fichier \"<path>\". <reason>", "Impossible de créer le fichier ...", "Impossible d'écrire dans
// <path>. <reason>" for configuration.ini, "Erreur" and the system's number for a forum folder).
// Empty for a status that the catalogue words (a refused or taken name, a failed add, rename or delete).
QString failureSentence(const store::Status& status);
