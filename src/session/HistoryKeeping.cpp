// The history of the texts: what a save replaces is kept first, renames take it along, a version can
// come back into the editor.
#include "session/Session.h"

#include "session/Attempt.h"
#include "store/FileError.h"
#include "store/Subcats.h"

#include <QFileInfo>

namespace session {

namespace {

// The whole history's size is checked at the first version kept and then every so many: a walk of
// a large history costs more than a save.
constexpr int kVersionsBetweenCapChecks = 64;

} // namespace

QString Session::keepReplacedVersion(const QString& path, bool changedOutside) {
    const store::history::VersionHistory kept = history();
    const QFileInfo file(path);
    // An empty file holds no wording to lose (a new speech, the first "+").
    if (!kept.enabled() || !file.isFile() || file.size() == 0)
        return {};
    const auto origin =
        changedOutside ? store::history::Origin::AnotherProgram : store::history::Origin::ThisProgram;
    QString versionPath;
    const store::Status status = kept.keepFile(forum_, file.fileName(), path, file.lastModified().toUTC(),
                                               origin, QDateTime::currentDateTimeUtc(), &versionPath);
    if (!status.ok())
        throw store::FileError(status);
    if (keptSinceCap_ < 0 || ++keptSinceCap_ >= kVersionsBetweenCapChecks) {
        keptSinceCap_ = 0;
        kept.enforceCap(historyCap_);
    }
    return versionPath;
}

void Session::keepShownVersion(const QString& path) const {
    const store::history::VersionHistory kept = history();
    const QString shown = view_.editorText();
    if (!kept.enabled() || shown.isEmpty())
        return;
    store::TextEncoding encoding = encoding_;
    // The file is gone already: the version is the text as the editor showed it, in the file's
    // encoding, at the time the change was seen. Following the change does not wait on the history: a
    // version that cannot be kept is passed over.
    (void)kept.keep(forum_, QFileInfo(path).fileName(), store::encodeText(shown, encoding),
                    QDateTime::currentDateTimeUtc(), store::history::Origin::ThisProgram);
}

void Session::historyFollowsSpeech(const QString& oldName, const QString& newName) const {
    const store::history::VersionHistory kept = history();
    if (!kept.enabled())
        return;
    (void)kept.moveText(forum_, QFileInfo(textFilePath(oldName)).fileName(),
                        QFileInfo(textFilePath(newName)).fileName());
    for (const QString& sub : store::ListSubcats(storeRoot_, forum_, newName))
        (void)kept.moveText(forum_, QFileInfo(subcatFilePath(oldName, sub)).fileName(),
                            QFileInfo(subcatFilePath(newName, sub)).fileName());
}

store::history::VersionList Session::openTextVersions() const {
    const QString path = openTextPath();
    if (path.isEmpty())
        return {};
    return history().list(forum_, QFileInfo(path).fileName());
}

Outcome Session::restoreVersion(const QString& versionPath) {
    if (Outcome saved = save(); !saved.ok())
        return saved;
    return attempt([&] {
        const store::TextFileContent version = store::readTextFile(versionPath);
        view_.replaceText(version.text);
    });
}

} // namespace session
