// The recovery journal: the editor's unsaved text kept aside, and its restoring at the next start.
#include "ui/JournalKeeper.h"

#include "session/Recovery.h"
#include "session/Session.h"
#include "ui/PanelHost.h"

#include <QDir>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// The start of a text, as the restore question shows it.
QString previewOf(const QString& text) {
    constexpr qsizetype maxChars = 300;
    constexpr qsizetype maxLines = 6;
    // The text is cut to 300 characters before it is split, so a long text is not split whole.
    // Eight lines of ten characters make 87 characters, yet exceed six lines: the first six are
    // shown, then the ellipsis.
    QStringList lines = text.left(maxChars).split(QLatin1Char('\n'));
    const bool cut = text.size() > maxChars || lines.size() > maxLines;
    lines = lines.mid(0, maxLines);
    QString shown = lines.join(QLatin1Char('\n'));
    if (cut)
        shown += QChar(0x2026);
    return shown;
}

} // namespace

JournalKeeper::JournalKeeper(PanelHost& host, session::Session& session, const QString& recoveryDir,
                             Link link, QObject* parent)
    : QObject(parent), host_(host), session_(session), journal_(recoveryDir), link_(std::move(link)) {
    // The unsaved text goes to the journal a few seconds after the last keystroke, not at each one.
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(3000);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (link_.saving())
            timer_->start(); // the save under way is what the journal would keep
        else
            host_.runHandler([this] { update(); });
    });
}

void JournalKeeper::setDelay(int milliseconds) {
    // On a running timer this also starts the count again with the new delay.
    timer_->setInterval(milliseconds);
}

void JournalKeeper::textEdited() {
    // Starting a running timer begins its count again, so nothing is written while the typing goes
    // on. With the 3000 ms set above, edits at 0, 2000 and 4000 ms lead to one update at about
    // 7000 ms.
    timer_->start();
}

void JournalKeeper::stop() {
    // An update still waiting is dropped, so the caller writes or clears the entry first, as the
    // window's close does.
    timer_->stop();
}

store::Status JournalKeeper::writeEntry() {
    return journal_.write(openEntry());
}

store::Status JournalKeeper::keepAside() {
    return journal_.writeAside(openEntry());
}

RecoveryEntry JournalKeeper::openEntry() const {
    RecoveryEntry entry;
    entry.forum = session_.forum();
    entry.speech = session_.speech();
    // Stays empty while no sub-category is in use; offerEntry() then names the speech alone.
    if (link_.subcatShown())
        entry.subcat = session_.shownSubcat();
    entry.path = session_.openTextPath();
    entry.encoding = session_.encoding();
    entry.written = QDateTime::currentDateTimeUtc();
    // The fingerprint is looked up by the path, so the path has to be set before this.
    entry.fileFingerprint = session_.savedTexts().fingerprint(entry.path);
    entry.text = link_.editorText();
    return entry;
}

QString JournalKeeper::failureDetail(const store::Status& failure) {
    // The folder that could not be made, else the system's reason for the entry file.
    if (failure.code() != store::Status::Code::FolderNotMade)
        return failure.reason();
    if (failure.path().isEmpty())
        return QStringLiteral("no recovery folder");
    return QStringLiteral("cannot create %1").arg(QDir::toNativeSeparators(failure.path()));
}

bool JournalKeeper::update() {
    if (!session_.hasUnsavedText()) {
        // With nothing unsaved, an entry left behind would offer the user a text at the next start
        // that needs no recovery.
        timer_->stop();
        journal_.clearOwn();
        return true;
    }
    const store::Status written = writeEntry();
    if (written.ok())
        return true;
    // Told once: the journal is tried again after every pause in the typing.
    if (!failureReported_) {
        // Set before the message, so that an update running while it is shown does not show
        // another. It is not reset by a later success, but each failure still returns false.
        failureReported_ = true;
        host_.showMessage(
            host_.textFor(settings::TextKey::RecoveryCannotKeepAside).arg(failureDetail(written)));
    }
    return false;
}

void JournalKeeper::offerRecovery() {
    if (session_.storeRoot().isEmpty())
        return;
    // Each entry gets its own runHandler call, so an error with one does not keep the others from
    // being offered.
    for (const RecoveryEntry& entry : journal_.earlierEntries())
        host_.runHandler([&] { offerEntry(entry); });
}

void JournalKeeper::offerEntry(const RecoveryEntry& entry) {
    // The plan is made before the question because the question tells where the text would go; the
    // same plan then carries out the restore, so the two agree.
    const session::RecoveryPlan plan = session::planRecovery(
        journal_, session_.storeRoot(), entry, host_.textFor(settings::TextKey::RecoveredNameSuffix));
    if (!plan.offer)
        return;
    QString label = entry.speech;
    if (!entry.subcat.isEmpty())
        label += QStringLiteral(" (") + entry.subcat + QLatin1Char(')');
    QStringList lines;
    // The three values go in with one call: chained calls would also replace a "%2" that happens
    // to stand in a forum's name.
    lines << host_.textFor(settings::TextKey::RecoveryFound)
                 .arg(entry.forum, label,
                      QLocale().toString(entry.written.toLocalTime(), QLocale::ShortFormat))
          << QString() << previewOf(entry.text) << QString();
    if (!plan.inPlace)
        lines << host_.textFor(settings::TextKey::RecoveryRestoredApart).arg(plan.speech);
    lines << host_.textFor(settings::TextKey::RecoveryQuestion);

    MessageRequest request;
    request.text = lines.join(QLatin1Char('\n'));
    request.title = QStringLiteral("Parlokeeper");
    request.kind = MessageKind::Confirmation;
    request.buttons = YesButton | NoButtonId | CancelButton;
    request.yesText = host_.textFor(settings::TextKey::Yes);
    request.noText = host_.textFor(settings::TextKey::No);
    request.cancelText = host_.textFor(settings::TextKey::Cancel);
    switch (host_.dialogs().messageDialog(link_.window, request)) {
    case YesButton:
        link_.written(session::restoreRecovery(journal_, session_.storeRoot(), entry, plan));
        // The plan's names are shown, not the entry's: a text restored apart lies under another
        // speech name.
        link_.showRestored(entry.forum, plan.speech, plan.subcat);
        break;
    case NoButtonId:
        // A refusal drops the entry for good, so it is not offered again.
        journal_.remove(entry);
        break;
    default:
        // Asked again at the next start.
        break;
    }
}
