#pragma once

#include "settings/TextKeys.h"

#include <QStringList>

// Every key of langues.ini that the program looks up, as the program's own table names them.
inline const QStringList& catalogueKeys() {
    static const QStringList keys = [] {
        QStringList all;
        for (const settings::TextKeyName& row : settings::textKeyTable())
            all << QString::fromUtf8(row.name);
        return all;
    }();
    return keys;
}
