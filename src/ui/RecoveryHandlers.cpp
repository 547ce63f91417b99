// The recovery journal: the editor's unsaved text kept aside, and its restoring at the next start.
#include "ui/MainWindow.h"

#include "session/Recovery.h"
#include "ui/DropDownCombo.h"
#include "ui/SpeechList.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// The start of a text, as the restore question shows it.
QString previewOf(const QString& text) {
    // Either limit cuts, and the ellipsis tells of it: eight short lines show six, and one line of
    // 301 characters shows 300. Six lines ending in a newline split into seven, the last empty, so
    // they count as cut too.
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

} // namespace

void MainWindow::setJournalDelay(int milliseconds) {
    journalTimer_->setInterval(milliseconds);
}

// Returns the reason of a failure, empty when the entry was written. The path is filled in before
// the fingerprint, which is looked up by it.
QString MainWindow::writeJournalEntry() {
    RecoveryEntry entry;
    entry.forum = session_.forum();
    entry.speech = session_.speech();
    if (subcatControlsEnabled())
        entry.subcat = session_.shownSubcat();
    entry.path = session_.openTextPath();
    entry.encoding = session_.encoding();
    // Kept in UTC, so a change of time zone before the next start does not falsify it; the restore
    // question converts it to local time.
    entry.written = QDateTime::currentDateTimeUtc();
    entry.fileFingerprint = session_.savedTexts().fingerprint(entry.path);
    entry.text = editorText();
    return journal_.write(entry);
}

// True means that nothing is at risk: either no text is unsaved, and this session's own entry is
// cleared, or the text was written to the journal.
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
        // Set before the message is shown, so that a call arriving while it is still open does not
        // report the failure a second time.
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

void MainWindow::offerRecoveryEntry(const RecoveryEntry& entry) {
    const session::RecoveryPlan plan =
        session::planRecovery(journal_, session_.storeRoot(), entry, textFor(TextKey::RecoveredNameSuffix));
    if (!plan.offer)
        return;
    QString label = entry.speech;
    if (!entry.subcat.isEmpty())
        label += QStringLiteral(" (") + entry.subcat + QLatin1Char(')');
    QStringList lines;
    // The three values go in with one arg() call: chained calls would also replace a "%2" that
    // happens to stand in a forum's or speech's name.
    lines << textFor(TextKey::RecoveryFound)
                 .arg(entry.forum, label,
                      QLocale().toString(entry.written.toLocalTime(), QLocale::ShortFormat))
          << QString() << previewOf(entry.text) << QString();
    // When the text cannot go back to its own place, the question names the speech it will be
    // restored under.
    if (!plan.inPlace)
        lines << textFor(TextKey::RecoveryRestoredApart).arg(plan.speech);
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
        // The text is restored before the signal goes out and before it is opened. From here on
        // the plan's speech and subcat count, as they may differ from the entry's.
        emit textWritten(session::restoreRecovery(journal_, session_.storeRoot(), entry, plan));
        showRestoredText(entry.forum, plan.speech, plan.subcat);
        break;
    case NoButtonId:
        // A refusal drops the kept text for good; only Cancel, or closing the question, leaves the
        // entry in the journal.
        journal_.remove(entry);
        break;
    default:
        // Asked again at the next start.
        break;
    }
}

// The speech is added only when the list already shows this forum; for a new forum, only the forum
// box gets an entry. Both come before openTextNow(), so that the names are there when it runs.
void MainWindow::showRestoredText(const QString& forum, const QString& speech, const QString& subcat) {
    // The forum folder or the speech may be new: the boxes learn of them now, not when the watcher
    // next reports.
    if (forumBox->indexOfName(forum) < 0)
        forumBox->addSorted(forum);
    else if (session_.forum() == forum && forumBox->currentIndex() >= 0 &&
             speechList->indexOfName(speech) < 0)
        speechList->add(speech);
    openTextNow(forum, speech, subcat);
}
