// The session's side of other programs writing in the store: a change of the open file, and the check
// that every save point makes before it writes.
#include "session/Session.h"

#include "store/FileError.h"
#include "store/FileSystem.h"
#include "store/Names.h"
#include "store/Paths.h"
#include "store/SafeRead.h"
#include "store/StoreBounds.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace session {

namespace {

// No ":" in the time: Windows, where the store may be synced to, refuses it in file names.
constexpr auto versionTimeFormat = "yyyy-MM-dd HH-mm-ss";

} // namespace

OutsideChange Session::openFileChangedOutside(const Arrivals& arrivals) {
    const QString path = openTextPath();
    if (path.isEmpty())
        return OutsideChange::None;
    if (store::fs::typeOf(path) == store::fs::EntryType::Missing)
        return openFileGone(arrivals);
    if (untouchedSinceKnown(path))
        return OutsideChange::None;
    store::TextFileContent content;
    try {
        content = store::readTextFile(path);
    } catch (const store::FileError&) {
        // Gone between the report and this read: told at the next report.
        return OutsideChange::None;
    }
    if (savedTexts_.knows(path) && SavedTexts::fingerprintOf(content.text) == savedTexts_.fingerprint(path))
        return OutsideChange::None;
    if (hasUnsavedText())
        return OutsideChange::Edited;
    keepShownVersion(path);
    show(path, content);
    return OutsideChange::Reloaded;
}

bool Session::subcatsChangedOutside() {
    if (!subcatOpen_)
        return false;
    const QStringList before = subcats_;
    listSubcats();
    // The shown one stays listed while it is open: gone with edits, the next save point writes it back.
    if (!subcats_.contains(shownSubcat_))
        subcats_ << shownSubcat_;
    return subcats_ != before;
}

bool Session::changedOutside(const QString& path, QByteArray* bytes) const {
    // Only a file the editor read or wrote is known well enough to tell another program's change.
    if (!savedTexts_.knows(path))
        return false;
    store::FileRead read = store::readRegularFile(path, store::kTextSizeCap);
    if (!read.ok())
        return false;
    *bytes = std::move(read.bytes);
    return SavedTexts::fingerprintOf(store::decodeText(*bytes).text) != savedTexts_.fingerprint(path);
}

QString Session::freeVersionName(const QString& path) const {
    const QString owner = subcatOpen_ && path == openTextPath() && path != textFilePath(speech_)
                              ? speech_ + QStringLiteral(" - ") + shownSubcat_
                              : speech_;
    const QString time = QFileInfo(path).lastModified().toString(QLatin1String(versionTimeFormat));
    const QString base = versionPattern_.arg(owner, time);
    // The name must be free in every letter case, and must not be a sub-category file of another speech.
    const QDir folder(store::forumPath(storeRoot_, forum_));
    const QStringList taken =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    auto isTaken = [&](const QString& name) {
        const QString file = name + QStringLiteral(".txt");
        return std::any_of(taken.begin(), taken.end(),
                           [&](const QString& e) { return store::sameName(e, file); });
    };
    QString name = base;
    for (int n = 2; isTaken(name); ++n)
        name = base + QLatin1Char(' ') + QString::number(n);
    return name;
}

void Session::keepOutsideVersion(const QString& path, const QByteArray& bytes) {
    const QString name = freeVersionName(path);
    const QString versionPath = textFilePath(name);
    QString reason;
    // Never over anything: the version goes to a new file, its bytes as the other program left them.
    if (!store::fs::createNewEmptyFile(versionPath, &reason))
        throw store::FileError(store::Status(store::Status::Code::CannotCreate, versionPath, reason));
    if (store::Status written = store::replaceFile(versionPath, bytes); !written.ok())
        throw store::FileError(std::move(written));
    view_.outsideVersionKept(name);
    view_.fileWritten(versionPath);
}

bool Session::keepLinkAside(const QString& path) {
    if (!store::fs::isLink(path) || !store::liesInsideStore(storeRoot_, QFileInfo(path).absolutePath()))
        return false;
    // The link itself moves, within the forum: nothing is read or written where it leads.
    const QString name = freeVersionName(path);
    if (!store::fs::moveNoReplace(path, textFilePath(name)))
        return false;
    view_.outsideVersionKept(name);
    return true;
}

void Session::makeForumFolder() const {
    // The forum went (deleted or moved by another program) while the editor held edits of one of its
    // texts: make it again, one level, in the store root.
    const QString folder = store::forumPath(storeRoot_, forum_);
    if (!forum_.isEmpty() && !QFileInfo(folder).isDir() && QFileInfo(storeRoot_).isDir())
        QDir().mkdir(folder);
}

} // namespace session
