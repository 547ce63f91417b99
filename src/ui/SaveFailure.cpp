/*
 * Turns a failed save into a decision for the caller. isFailedSave filters the outcomes that
 * belong here, then ask shows one message with four buttons and maps the answer to a Way. Two of
 * the answers do work first, and both let go of the session's text only after a copy has been
 * stored, so a cancelled or failed attempt ends in KeepEditing with the text still open.
 */
#include "ui/SaveFailure.h"

#include "session/Session.h"
#include "store/FileError.h"
#include "store/FileSystem.h"
#include "store/TextFile.h"
#include "ui/PanelHost.h"

#include <QDir>
#include <QFileInfo>

using settings::TextKey;

SaveFailure::SaveFailure(PanelHost& host, session::Session& session, Link link, QObject* parent)
    : QObject(parent), host_(host), session_(session), link_(std::move(link)) {}

bool SaveFailure::isFailedSave(const session::Outcome& outcome) const {
    using Code = store::Status::Code;
    const Code code = outcome.fault.code();
    const bool writeFailed =
        code == Code::CannotCreate || code == Code::FolderNotMade || code == Code::OutsideStore;
    return outcome.failed() && writeFailed && !session_.openTextPath().isEmpty() && session_.hasUnsavedText();
}

// cleanPath drops a trailing slash, which would leave fileName() empty: root "/data/forums/" with
// forum "News" gives "forums/News".
QString SaveFailure::shortFolder() const {
    // The store's own folder and the forum: enough to find it, short enough to read.
    const QString store = QFileInfo(QDir::cleanPath(session_.storeRoot())).fileName();
    return QDir::toNativeSeparators(store + QLatin1Char('/') + session_.forum());
}

SaveFailure::Way SaveFailure::ask(const session::Outcome& failed) {
    QString name = session_.speech();
    if (session_.subcatOpen())
        name += QStringLiteral(" \u203A ") + session_.shownSubcat();
    // The reason can be empty; the path then fills its place in the message.
    QString reason = failed.fault.reason();
    if (reason.isEmpty())
        reason = QDir::toNativeSeparators(failed.fault.path());
    MessageRequest request;
    request.kind = MessageKind::Warning;
    // The three-argument arg() substitutes in one pass, so a "%2" inside a name stays as typed.
    request.text = host_.textFor(TextKey::SaveFailedWaysOn).arg(name, shortFolder(), reason);
    request.buttons = YesButton | NoButtonId | CancelButton | OkButton;
    request.yesText = host_.textFor(TextKey::SaveFailedTryAgain);
    request.noText = host_.textFor(TextKey::SaveFailedElsewhere);
    request.cancelText = host_.textFor(TextKey::SaveFailedKeepEditing);
    request.okText = host_.textFor(TextKey::SaveFailedLeaveUnsaved);
    switch (host_.showMessageDialog(request)) {
    case YesButton:
        return Way::TryAgain;
    case NoButtonId:
        return saveElsewhere() ? Way::MoveOn : Way::KeepEditing;
    case OkButton:
        return leaveUnsaved() ? Way::MoveOn : Way::KeepEditing;
    // Cancel and any other result change nothing.
    default:
        return Way::KeepEditing;
    }
}

bool SaveFailure::saveElsewhere() {
    const std::optional<QString> folder = host_.dialogs().chooseFolder(
        link_.window, host_.textFor(TextKey::SaveElsewhereTitle), QDir::homePath());
    if (!folder)
        return false;
    // A new file, never over one: "<speech>.txt", else "<speech> 2.txt" and so on.
    const QString base = QDir(*folder).filePath(session_.speech());
    QString path = base + QStringLiteral(".txt");
    QString reason;
    // Creating the file claims its name. A failure where the path exists is a name clash and tries
    // the next number, up to "<speech> 999.txt"; a failure where it does not exist would recur for
    // every number, so it ends the loop at once.
    for (int n = 2; !store::fs::createNewEmptyFile(path, &reason); ++n) {
        if (!QFileInfo::exists(path) || n > 999) {
            host_.showMessage(
                host_.textFor(TextKey::SaveElsewhereFailed).arg(QDir::toNativeSeparators(path), reason));
            return false;
        }
        path = base + QLatin1Char(' ') + QString::number(n) + QStringLiteral(".txt");
    }
    try {
        store::writeTextFile(path, link_.editorText(), session_.encoding());
    } catch (const store::FileError& error) {
        // The file was created by the loop above, so removing it deletes nothing of the user's.
        store::fs::removeFile(path);
        host_.showMessage(host_.textFor(TextKey::SaveElsewhereFailed)
                              .arg(QDir::toNativeSeparators(path), error.status().reason()));
        return false;
    }
    link_.notice(
        host_.textFor(TextKey::SavedElsewhere).arg(session_.speech(), QDir::toNativeSeparators(path)));
    session_.leaveUnsaved();
    return true;
}

bool SaveFailure::leaveUnsaved() {
    const QString name = session_.speech();
    // An empty string means the text was kept; only then may the session drop it.
    if (const QString failure = link_.keepAside(); !failure.isEmpty()) {
        host_.showMessage(host_.textFor(TextKey::RecoveryCannotKeepAside).arg(failure));
        return false;
    }
    session_.leaveUnsaved();
    link_.notice(host_.textFor(TextKey::LeftUnsaved).arg(name));
    return true;
}
