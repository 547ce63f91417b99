#pragma once

#include "settings/TextKeys.h"
#include "store/Status.h"

#include <QString>

#include <functional>

class PanelHost;

// The texts of the chosen language, by key; empty when the catalogue lacks one.
using CatalogueLookup = std::function<QString(settings::TextKey)>;

// The texts of the language a panel host shows; the host must outlive the lookup.
CatalogueLookup catalogueOf(const PanelHost& host);

// The sentence for a file or folder that failed, worded from its Status in the chosen language: the
// program's sentence with the path in the system's notation, then the system's reason in the system's
// words ("Impossible d'ouvrir le fichier \"<path>\". <reason>" in French). A catalogue that lacks the
// sentence gives the French one users have always seen. Empty for a status that the catalogue words
// otherwise (a refused or taken name, a failed add, rename or delete).
QString failureSentence(const store::Status& status, const CatalogueLookup& textFor);
