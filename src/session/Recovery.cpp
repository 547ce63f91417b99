#include "session/Recovery.h"

#include "session/SavedTexts.h"
#include "store/FileError.h"
#include "store/Names.h"
#include "store/Paths.h"
#include "store/Scan.h"
#include "store/StoreBounds.h"
#include "store/Subcats.h"
#include "store/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace session {

namespace {

bool usableName(const QString& name) {
    return store::IsUsableExistingName(name);
}

QString recoveredSpeechName(const QString& storeRoot, const RecoveryEntry& entry, QString word) {
    QString base = entry.speech;
    if (!entry.subcat.isEmpty())
        base += QStringLiteral(" - ") + entry.subcat;
    // The catalogue's word goes into a file name: one that would not make a name of the store (a
    // hand-edited "a:b", which Windows refuses) gives way to the built-in word.
    if (store::HasForbiddenChars(word))
        word = QStringLiteral("récupéré");
    base += QStringLiteral(" (") + word + QLatin1Char(' ') +
            entry.written.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH-mm")) + QLatin1Char(')');
    const QStringList taken = store::ListSpeechNames(storeRoot + entry.forum, false);
    auto isTaken = [&taken](const QString& name) { return taken.contains(name, Qt::CaseInsensitive); };
    QString name = base;
    for (int n = 2; isTaken(name); ++n)
        name = base + QLatin1Char(' ') + QString::number(n);
    return name;
}

} // namespace

RecoveryPlan planRecovery(RecoveryJournal& journal, const QString& storeRoot, const RecoveryEntry& entry,
                          const QString& recoveredWord) {
    // Entries are our own files, but a hand-edited one must not lead a write out of the store.
    if (!usableName(entry.forum) || !usableName(entry.speech) ||
        (!entry.subcat.isEmpty() && !usableName(entry.subcat)))
        return {};
    const QString speechFile = store::textFilePath(storeRoot, entry.forum, entry.speech);
    const QString target = entry.subcat.isEmpty()
                               ? speechFile
                               : store::subcatPath(storeRoot, entry.forum, entry.speech, entry.subcat);
    const bool targetExists = QFileInfo(target).isFile();
    QString current;
    if (targetExists)
        current = store::readTextFile(target).text;
    if (targetExists && current == entry.text) {
        // The file holds the text already: nothing was lost.
        journal.remove(entry);
        return {};
    }
    // The text goes back into its file only when nobody changed that file since the editor read or
    // wrote it; otherwise it becomes a speech of its own beside it, and both texts are kept.
    const bool speechExists = QFileInfo(speechFile).isFile();
    RecoveryPlan plan;
    plan.offer = true;
    plan.inPlace = targetExists ? speechExists && SavedTexts::fingerprintOf(current) == entry.fileFingerprint
                                : entry.subcat.isEmpty() || speechExists;
    plan.speech = plan.inPlace ? entry.speech : recoveredSpeechName(storeRoot, entry, recoveredWord);
    if (plan.inPlace)
        plan.subcat = entry.subcat;
    return plan;
}

QString restoreRecovery(RecoveryJournal& journal, const QString& storeRoot, const RecoveryEntry& entry,
                        const RecoveryPlan& plan) {
    const QString folder = storeRoot + entry.forum;
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        throw store::FileError(store::Status(store::Status::Code::CannotCreate, folder));
    const QString path = plan.subcat.isEmpty()
                             ? store::textFilePath(storeRoot, entry.forum, plan.speech)
                             : store::subcatPath(storeRoot, entry.forum, plan.speech, plan.subcat);
    // Never through a link out of the store: the entry stays in the journal.
    if (!store::liesInsideStore(storeRoot, path))
        throw store::FileError(
            store::Status(store::Status::Code::OutsideStore, path, store::outsideStoreReason()));
    store::writeTextFile(path, entry.text, entry.encoding);
    // The text is back in the store: the entry may go. A failed write above keeps it for another try.
    journal.remove(entry);
    return path;
}

} // namespace session
