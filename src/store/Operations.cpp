#include "store/Operations.h"

#include "store/FileSystem.h"
#include "store/ForumFolder.h"
#include "store/Names.h"
#include "store/Paths.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace store {

using detail::ForumFolder;
using detail::Ownership;

namespace {

using Code = Status::Code;

Status result(Code code) {
    return Status(code);
}

// Right after the failing call, so that the system's reason is still the one of that call.
Status failedWithReason(Code code) {
    return Status(code, QString(), fs::lastSystemReason());
}

// The leftovers of saves that were replacing `target` (or any file of `owner` when target is null): to
// the trash, or for good when the user agreed to delete their speech for good. A leftover can hold the
// last text of a killed save, so it is never deleted for good on our own: where the trash cannot take
// it, it stays (the lists never show it).
void discardLeftovers(const ForumFolder& folder, const QString& owner, const QString& target = QString(),
                      DeleteMode mode = DeleteMode::ToTrash) {
    for (const auto& left : folder.leftovers) {
        if (left.owner != owner || (!target.isNull() && left.target != target))
            continue;
        if (mode == DeleteMode::ForGood)
            fs::removeFile(folder.dir + left.fileName);
        else
            fs::moveToTrash(folder.dir + left.fileName);
    }
}

// Moves the files to the trash, all or none: when one cannot go, those already moved come back and
// the result is TrashUnavailable with the reason of the one that could not go.
Status trashAll(const QStringList& paths) {
    QList<fs::TrashedEntry> moved;
    for (const QString& path : paths) {
        fs::TrashedEntry entry;
        if (fs::moveToTrash(path, &entry)) {
            moved.append(entry);
            continue;
        }
        const Status failed = failedWithReason(Code::TrashUnavailable);
        for (qsizetype i = moved.size() - 1; i >= 0; --i)
            fs::putBack(moved.at(i), paths.at(i));
        return failed;
    }
    return result(Code::Ok);
}

// Deletes the files for good, the last one's result counting; the others are passed over on failure.
Status removeAll(const QStringList& paths) {
    for (qsizetype i = 0; i + 1 < paths.size(); ++i)
        fs::removeFile(paths.at(i));
    if (!paths.isEmpty() && !fs::removeFile(paths.last()))
        return failedWithReason(Code::CannotDelete);
    return result(Code::Ok);
}

Status discardFiles(const QStringList& paths, DeleteMode mode) {
    return mode == DeleteMode::ForGood ? removeAll(paths) : trashAll(paths);
}

// Qt's save file puts its random letters in place of a run of six "X" of the file name when there is one,
// so a save of "XXXXXX.txt" writes "bwwHTQ.txt", which a killed save would leave as another speech.
bool isSaveTemplate(const QString& fileName) {
    return fileName.contains(QLatin1String("XXXXXX"));
}

// Whether the new sub-category file would be taken for a save's temporary file, or would make one of
// the files beside it look like one: the listing would then hide it.
bool looksLikeSaveTemporary(const ForumFolder& folder, const QString& fileName) {
    const QString target = detail::saveTemporaryTarget(fileName);
    // A target ending in ".txt" is enough by itself, while any other target counts only when that
    // file is really in the folder: "Court.AbCdEf" is refused beside "Court" but not without it.
    if (!target.isNull() && (target.endsWith(QLatin1String(".txt")) || folder.otherFiles.contains(target)))
        return true;
    // The reverse case: an entry already there may have the form of a temporary file for the name
    // about to be created.
    return std::any_of(folder.entries.begin(), folder.entries.end(),
                       [&](const QString& e) { return detail::saveTemporaryTarget(e) == fileName; });
}

// The empty name has to be refused here because forumPath() would then return the store root
// itself, and a rename or delete would act on the whole store.
bool isUsableForum(const QString& forum) {
    return !forum.isEmpty() && detail::isSafeExistingName(forum);
}

// The exceptions are matched exactly, letter case included, while the clash ignores case. A file
// about to be renamed thus does not block its own new name, but a second file differing from it
// only in case still does.
bool hasEntryLikeExcept(const ForumFolder& folder, const QString& name, const QSet<QString>& except) {
    for (const QString& e : folder.entries) {
        if (sameName(e, name) && !except.contains(e))
            return true;
    }
    return false;
}

// For the speech "Court", the sub-category "txt" would give "Court.txt", the speech's own text
// file, and "a.txt" would give "Court.a.txt", the text file of a speech "Court.a".
bool endsLikeTextFile(const QString& sub) {
    return sameName(sub, QStringLiteral("txt")) || sub.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

// Adding `added` (and dropping `removed`, when given) must leave every owned file with its owner;
// files that belonged to no speech may be taken in.
bool keepsOwners(const ForumFolder& folder, const QString& added, const QString& removed = QString()) {
    // Compares who owns each file before and after the change, without touching the disk. Only the
    // set of speeches differs between the two.
    const Ownership before(folder.speeches);
    Ownership after(folder.speeches);
    if (!removed.isNull())
        after.remove(removed);
    after.add(added);
    for (const QString& file : folder.otherFiles) {
        const QString owner = before.ownerOf(file);
        if (owner.isNull())
            continue;
        // A file of the renamed speech is looked up under its future name: going from "Intro" to
        // "Court", "Intro.notes" keeps its tail ".notes" and "Court.notes" must then belong to
        // "Court". The files of other speeches keep their names, so their owner must not change.
        if (!removed.isNull() && owner == removed) {
            if (after.ownerOf(added + file.mid(removed.size())) != added)
                return false;
        } else if (after.ownerOf(file) != owner) {
            return false;
        }
    }
    return true;
}

// The checks shared by adding and renaming a sub-category; `except` is the file being renamed.
Status checkNewSubcat(const ForumFolder& folder, const QString& name, const QString& sub,
                      const QList<detail::SubcatFile>& subs, const QString& except) {
    for (const auto& s : subs) {
        if (sameName(s.name, sub) && s.fileName != except)
            return result(Code::NameTaken);
    }
    const QString fileName = name + QLatin1Char('.') + sub;
    if (hasEntryLikeExcept(folder, fileName, {except}))
        return result(Code::NameTaken);
    if (HasForbiddenChars(sub) || isSaveTemplate(fileName))
        return result(Code::ForbiddenChars);
    if (endsLikeTextFile(sub) || looksLikeSaveTemporary(folder, fileName))
        return result(Code::NameTaken);
    Ownership ownership(folder.speeches);
    ownership.add(name);
    if (ownership.ownerOf(fileName) != name)
        return result(Code::NameTaken);
    return result(Code::Ok);
}

} // namespace

// --- Forums ------------------------------------------------------------------------------------

Status AddForum(const QString& storeRoot, const QString& name) {
    fs::DirLister lister(storeRoot);
    while (lister.next()) {
        if (sameName(lister.qname(), name))
            return result(Code::CannotAdd);
    }
    if (HasForbiddenChars(name))
        return result(Code::ForbiddenChars);
    std::error_code ec;
    if (!std::filesystem::create_directory(fs::toFsPath(forumPath(storeRoot, name)), ec)) {
        const int code = ec ? ec.value() : EEXIST;
        return Status::systemError(Code::FolderNotMade, forumPath(storeRoot, name), code);
    }
    return result(Code::Ok);
}

Status RenameForum(const QString& storeRoot, const QString& oldName, const QString& newName) {
    if (HasForbiddenChars(newName))
        return result(Code::ForbiddenChars);
    if (!isUsableForum(oldName) || fs::typeOf(forumPath(storeRoot, oldName)) != fs::EntryType::Folder)
        return result(Code::CannotRename);
    if (newName == oldName)
        return result(Code::Ok);
    fs::DirLister lister(storeRoot);
    while (lister.next()) {
        const QString entry = lister.qname();
        if (entry != oldName && sameName(entry, newName))
            return result(Code::CannotRename);
    }
    if (!fs::moveNoReplace(forumPath(storeRoot, oldName), forumPath(storeRoot, newName)))
        return result(Code::CannotRename);
    return result(Code::Ok);
}

Status DeleteForum(const QString& storeRoot, const QString& forum, DeleteMode mode) {
    if (!isUsableForum(forum))
        return result(Code::CannotDelete);
    const QString path = forumPath(storeRoot, forum);
    if (fs::typeOf(path) != fs::EntryType::Folder)
        return failedWithReason(Code::CannotDelete);
    // Either way the folder leaves the store root: when the root refuses that, deleting the texts first
    // would lose them for nothing, and no trash could take the folder.
    if (!fs::canChangeEntriesOf(storeRoot))
        return failedWithReason(Code::CannotDelete);
    if (mode == DeleteMode::ToTrash)
        return fs::moveToTrash(path) ? result(Code::Ok) : failedWithReason(Code::TrashUnavailable);
    return DeleteFolderTree(path);
}

Status DeleteFolderTree(const QString& path) {
    namespace sfs = std::filesystem;
    // A trailing separator would make the system follow a link named by the path.
    QString trimmed = path;
    while (trimmed.size() > 1 && (trimmed.endsWith(QLatin1Char('/')) || trimmed.endsWith(pathSeparator())))
        trimmed.chop(1);
    if (trimmed.isEmpty() || trimmed == QLatin1String("/"))
        return Status(Code::CannotDelete, path);
    // A folder, or a link to one (then only the link goes); links inside are never followed.
    std::error_code ec;
    if (!sfs::is_directory(sfs::status(fs::toFsPath(trimmed), ec)))
        return Status(Code::CannotDelete, path);
    if (!fs::removeTree(trimmed))
        return failedWithReason(Code::CannotDelete).at(path);
    return Status();
}

// --- Canned speeches -----------------------------------------------------------------------------

Status AddSpeech(const QString& storeRoot, const QString& forum, const QString& name,
                 const ForumFileNames* listed) {
    if (HasForbiddenChars(name) || isSaveTemplate(name))
        return result(Code::ForbiddenChars);
    if (!isUsableForum(forum))
        return result(Code::CannotAdd);
    // Only the entries that start like the name can clash with it or change owner: in a forum of a
    // million files the others are passed over from their first byte.
    const QString prefix = name.section(QLatin1Char('.'), 0, 0);
    const auto folder = listed ? ForumFolder::like(storeRoot, forum, *listed, prefix)
                               : ForumFolder::readLike(storeRoot, forum, prefix);
    if (folder.hasEntryLike(name + QLatin1String(".txt")) || !keepsOwners(folder, name))
        return result(Code::CannotAdd);
    if (!fs::createNewEmptyFile(textFilePath(storeRoot, forum, name)))
        return result(Code::CannotAdd);
    return result(Code::Ok);
}

Status RenameSpeechFiles(const QString& storeRoot, const QString& forum, const QString& oldName,
                         const QString& newName) {
    if (HasForbiddenChars(newName) || isSaveTemplate(newName))
        return result(Code::ForbiddenChars);
    if (!isUsableForum(forum) || !detail::isSafeExistingName(oldName))
        return result(Code::CannotRename);
    const auto folder = ForumFolder::read(storeRoot, forum);
    if (!folder.speeches.contains(oldName))
        return result(Code::CannotRename);
    if (newName == oldName)
        return result(Code::Ok);

    const auto subs = detail::subcatFilesOf(folder, oldName);
    QSet<QString> moving{oldName + QLatin1String(".txt")};
    for (const auto& s : subs)
        moving.insert(s.fileName);
    if (hasEntryLikeExcept(folder, newName + QLatin1String(".txt"), moving))
        return result(Code::CannotRename);
    for (const auto& s : subs) {
        if (hasEntryLikeExcept(folder, newName + QLatin1Char('.') + s.name, moving))
            return result(Code::CannotRename);
    }
    if (!keepsOwners(folder, newName, oldName))
        return result(Code::CannotRename);
    // Left under the old name, they would no longer be recognised as leftovers.
    discardLeftovers(folder, oldName);

    QList<QPair<QString, QString>> moved;
    auto undo = [&] {
        for (auto it = moved.crbegin(); it != moved.crend(); ++it)
            fs::moveNoReplace(it->second, it->first);
    };
    for (const auto& s : subs) {
        const QString from = folder.dir + s.fileName;
        const QString to = folder.dir + newName + QLatin1Char('.') + s.name;
        if (!fs::moveNoReplace(from, to)) {
            undo();
            return result(Code::CannotRename);
        }
        moved.append({from, to});
    }
    if (!fs::moveNoReplace(textFilePath(storeRoot, forum, oldName),
                           textFilePath(storeRoot, forum, newName))) {
        undo();
        return result(Code::CannotRename);
    }
    return result(Code::Ok);
}

Status DeleteSpeechFiles(const QString& storeRoot, const QString& forum, const QString& name,
                         DeleteMode mode) {
    if (!isUsableForum(forum) || !detail::isSafeExistingName(name))
        return result(Code::CannotDelete);
    const auto folder = ForumFolder::read(storeRoot, forum);
    if (!folder.speeches.contains(name))
        return result(Code::CannotDelete);
    // A folder that refuses changes lets no file go, neither to the trash nor for good.
    if (!fs::canChangeEntriesOf(folder.dir))
        return failedWithReason(Code::CannotDelete);
    QStringList files;
    for (const auto& s : detail::subcatFilesOf(folder, name))
        files << folder.dir + s.fileName;
    files << textFilePath(storeRoot, forum, name);
    const Status deleted = discardFiles(files, mode);
    if (deleted.ok())
        discardLeftovers(folder, name, QString(), mode);
    return deleted;
}

// --- Sub-categories ------------------------------------------------------------------------------

Status AddSubcat(const QString& storeRoot, const QString& forum, const QString& name, const QString& sub) {
    if (!isUsableForum(forum) || !detail::isSafeExistingName(name))
        return result(Code::CannotAdd);
    const auto folder = ForumFolder::read(storeRoot, forum);
    const Status check = checkNewSubcat(folder, name, sub, detail::subcatFilesOf(folder, name), QString());
    if (!check.ok())
        return check;
    if (!fs::createNewEmptyFile(folder.dir + name + QLatin1Char('.') + sub))
        return result(Code::CannotAdd);
    return result(Code::Ok);
}

Status RenameSubcat(const QString& storeRoot, const QString& forum, const QString& name,
                    const QString& oldSub, const QString& newSub) {
    if (!isUsableForum(forum) || !detail::isSafeExistingName(name))
        return result(Code::CannotAdd);
    const auto folder = ForumFolder::read(storeRoot, forum);
    const auto subs = detail::subcatFilesOf(folder, name);
    QString oldFile;
    for (const auto& s : subs) {
        if (s.name == oldSub)
            oldFile = s.fileName;
    }
    if (oldFile.isNull())
        return result(Code::CannotAdd);
    if (newSub == oldSub)
        return result(Code::Ok);
    const Status check = checkNewSubcat(folder, name, newSub, subs, oldFile);
    if (!check.ok())
        return check;
    discardLeftovers(folder, name, oldFile);
    if (!fs::moveNoReplace(folder.dir + oldFile, folder.dir + name + QLatin1Char('.') + newSub))
        return result(Code::CannotAdd);
    return result(Code::Ok);
}

Status DeleteSubcat(const QString& storeRoot, const QString& forum, const QString& name, const QString& sub,
                    DeleteMode mode) {
    if (!isUsableForum(forum) || !detail::isSafeExistingName(name))
        return result(Code::CannotDelete);
    const auto folder = ForumFolder::read(storeRoot, forum);
    for (const auto& s : detail::subcatFilesOf(folder, name)) {
        if (s.name != sub)
            continue;
        if (!fs::canChangeEntriesOf(folder.dir))
            return failedWithReason(Code::CannotDelete);
        const Status deleted = discardFiles({folder.dir + s.fileName}, mode);
        if (deleted.ok())
            discardLeftovers(folder, name, s.fileName, mode);
        return deleted;
    }
    return result(Code::CannotDelete);
}

bool RemoveCreatedFile(const QString& path) {
    const QFileInfo info(path);
    // The link test is needed because isFile() and size() answer for a link's target: a link to an
    // empty file would otherwise pass both.
    if (info.isSymLink() || !info.isFile() || info.size() != 0)
        return false;
    return fs::removeFile(path);
}

int RemoveSaveLeftovers(const QString& storeRoot, const QString& forum, int minimumAge) {
    if (!isUsableForum(forum) || !ForumFolder::mayHoldLeftovers(storeRoot, forum))
        return 0;
    const auto folder = ForumFolder::read(storeRoot, forum);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-minimumAge);
    int removed = 0;
    for (const auto& left : folder.leftovers) {
        const QString path = folder.dir + left.fileName;
        if (QFileInfo(path).lastModified() < before && fs::moveToTrash(path))
            ++removed;
    }
    return removed;
}

} // namespace store
