// The recovery journal: the editor's unsaved text kept aside, and its restoring at the next start.
#include "ui/MainWindow.h"

#include "store/FileError.h"
#include "store/Names.h"
#include "store/Paths.h"
#include "store/Scan.h"
#include "store/StoreBounds.h"
#include "store/Subcats.h"
#include "store/TextFile.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// The start of a text, as the restore question shows it.
QString previewOf(const QString& text) {
    constexpr qsizetype maxChars = 300;
    constexpr qsizetype maxLines = 6;
    QStringList lines = text.left(maxChars).split(QLatin1Char('\n'));
    const bool cut = text.size() > maxChars || lines.size() > maxLines;
    lines = lines.mid(0, maxLines);
    QString shown = lines.join(QLatin1Char('\n'));
    if (cut)
        shown += QChar(0x2026);
    return shown;
}

bool usableName(const QString& name) {
    return store::IsUsableExistingName(name);
}

} // namespace

void MainWindow::setJournalDelay(int milliseconds) {
    journalTimer_->setInterval(milliseconds);
}

QString MainWindow::writeJournalEntry() {
    RecoveryEntry entry;
    entry.forum = session_.forum();
    entry.speech = session_.speech();
    if (subcatControlsEnabled())
        entry.subcat = session_.shownSubcat();
    entry.path = session_.openTextPath();
    entry.encoding = session_.encoding();
    entry.written = QDateTime::currentDateTimeUtc();
    entry.fileFingerprint = session_.savedTexts().fingerprint(entry.path);
    entry.text = editorText();
    return journal_.write(entry);
}

bool MainWindow::updateJournal() {
    if (!session_.hasUnsavedText()) {
        journalTimer_->stop();
        journal_.clearOwn();
        return true;
    }
    const QString failure = writeJournalEntry();
    if (failure.isEmpty())
        return true;
    // Told once: the journal is tried again after every pause in the typing.
    if (!journalFailureReported_) {
        journalFailureReported_ = true;
        showMessage(textFor(TextKey::RecoveryCannotKeepAside).arg(failure));
    }
    return false;
}

void MainWindow::offerRecovery() {
    if (session_.storeRoot().isEmpty())
        return;
    for (const RecoveryEntry& entry : journal_.earlierEntries())
        runHandler([&] { offerRecoveryEntry(entry); });
}

QString MainWindow::recoveredSpeechName(const RecoveryEntry& entry) const {
    QString base = entry.speech;
    if (!entry.subcat.isEmpty())
        base += QStringLiteral(" - ") + entry.subcat;
    // The catalogue's word goes into a file name: one that would not make a name of the store (a
    // hand-edited "a:b", which Windows refuses) gives way to the built-in word.
    QString word = textFor(TextKey::RecoveredNameSuffix);
    if (store::HasForbiddenChars(word))
        word = QStringLiteral("récupéré");
    base += QStringLiteral(" (") + word + QLatin1Char(' ') +
            entry.written.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH-mm")) + QLatin1Char(')');
    const QStringList taken = store::ListSpeechNames(session_.storeRoot() + entry.forum, false);
    auto isTaken = [&taken](const QString& name) { return taken.contains(name, Qt::CaseInsensitive); };
    QString name = base;
    for (int n = 2; isTaken(name); ++n)
        name = base + QLatin1Char(' ') + QString::number(n);
    return name;
}

void MainWindow::offerRecoveryEntry(const RecoveryEntry& entry) {
    // Entries are our own files, but a hand-edited one must not lead a write out of the store.
    if (!usableName(entry.forum) || !usableName(entry.speech) ||
        (!entry.subcat.isEmpty() && !usableName(entry.subcat)))
        return;
    const QString speechFile = store::textFilePath(session_.storeRoot(), entry.forum, entry.speech);
    const QString target = entry.subcat.isEmpty() ? speechFile
                                                  : store::subcatPath(session_.storeRoot(), entry.forum,
                                                                      entry.speech, entry.subcat);
    const bool targetExists = QFileInfo(target).isFile();
    QString current;
    if (targetExists)
        current = store::readTextFile(target).text;
    if (targetExists && current == entry.text) {
        // The file holds the text already: nothing was lost.
        journal_.remove(entry);
        return;
    }
    // The text goes back into its file only when nobody changed that file since the editor read or
    // wrote it; otherwise it becomes a speech of its own beside it, and both texts are kept.
    const bool speechExists = QFileInfo(speechFile).isFile();
    const bool inPlace = targetExists
                             ? speechExists && SavedTexts::fingerprintOf(current) == entry.fileFingerprint
                             : entry.subcat.isEmpty() || speechExists;

    QString label = entry.speech;
    if (!entry.subcat.isEmpty())
        label += QStringLiteral(" (") + entry.subcat + QLatin1Char(')');
    QStringList lines;
    lines << textFor(TextKey::RecoveryFound)
                 .arg(entry.forum, label,
                      QLocale().toString(entry.written.toLocalTime(), QLocale::ShortFormat))
          << QString() << previewOf(entry.text) << QString();
    const QString speech = inPlace ? entry.speech : recoveredSpeechName(entry);
    if (!inPlace)
        lines << textFor(TextKey::RecoveryRestoredApart).arg(speech);
    lines << textFor(TextKey::RecoveryQuestion);

    MessageRequest request;
    request.text = lines.join(QLatin1Char('\n'));
    request.title = QStringLiteral("Parlokeeper");
    request.kind = MessageKind::Confirmation;
    request.buttons = YesButton | NoButtonId | CancelButton;
    request.yesText = textFor(TextKey::Yes);
    request.noText = textFor(TextKey::No);
    request.cancelText = textFor(TextKey::Cancel);
    switch (dialogs_.messageDialog(this, request)) {
    case YesButton:
        restoreRecoveryEntry(entry, speech, inPlace ? entry.subcat : QString());
        break;
    case NoButtonId:
        journal_.remove(entry);
        break;
    default:
        // Asked again at the next start.
        break;
    }
}

void MainWindow::restoreRecoveryEntry(const RecoveryEntry& entry, const QString& speech,
                                      const QString& subcat) {
    const QString folder = session_.storeRoot() + entry.forum;
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        throw store::FileError(store::Status(store::Status::Code::CannotCreate, folder));
    const QString path = subcat.isEmpty()
                             ? store::textFilePath(session_.storeRoot(), entry.forum, speech)
                             : store::subcatPath(session_.storeRoot(), entry.forum, speech, subcat);
    // Never through a link out of the store: the entry stays in the journal.
    if (!store::liesInsideStore(session_.storeRoot(), path))
        throw store::FileError(
            store::Status(store::Status::Code::OutsideStore, path, store::outsideStoreReason()));
    store::writeTextFile(path, entry.text, entry.encoding);
    emit textWritten(path);
    // The text is back in the store: the entry may go. A failed write above keeps it for another try.
    journal_.remove(entry);

    // Show the restored text. The forum folder or the speech may be new: the boxes learn of them now,
    // not when the watcher next reports.
    if (forumBox->indexOfName(entry.forum) < 0)
        forumBox->addSorted(entry.forum);
    else if (session_.forum() == entry.forum && forumBox->currentIndex() >= 0 &&
             speechList->indexOfName(speech) < 0)
        speechList->add(speech);
    openTextNow(entry.forum, speech, subcat);
}
