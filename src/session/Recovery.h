#pragma once

#include "session/RecoveryJournal.h"

#include <QString>

namespace session {

// What an earlier run's journal entry comes to before the user is asked about it.
struct RecoveryPlan {
    // False: nothing to offer. The entry names no usable place in the store (left alone), or its file
    // holds the text already (the entry was removed).
    bool offer = false;
    // The text goes back into its own file; otherwise into a new speech beside it, so that a file
    // changed since by someone else is never overwritten.
    bool inPlace = false;
    QString speech; // where a yes restores the text
    QString subcat; // the entry's sub-category when restored in place, else empty
};

// Reads the entry's file in the store and decides. `recoveredWord` names a copy restored beside the
// speech ("récupéré" when it would not make a name of the store). A read failure throws
// store::FileError.
RecoveryPlan planRecovery(RecoveryJournal& journal, const QString& storeRoot, const RecoveryEntry& entry,
                          const QString& recoveredWord);

// Writes the entry's text where the plan says (making the forum folder when it is gone), in the
// encoding its file had, then removes the entry. Returns the file written. A failed write throws
// store::FileError and keeps the entry for another try; nothing is written through a link out of the
// store.
QString restoreRecovery(RecoveryJournal& journal, const QString& storeRoot, const RecoveryEntry& entry,
                        const RecoveryPlan& plan);

} // namespace session
