#pragma once

#include "session/Outcome.h"
#include "session/SavedTexts.h"
#include "store/FileSystem.h"
#include "store/History.h"
#include "store/Operations.h"
#include "store/Scan.h"
#include "store/TextFile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace session {

// What the session needs of the editor, whatever shows it: its text, and a way to show another one.
class TextView {
public:
    // The editor's text exactly as typed.
    virtual QString editorText() const = 0;
    // Replaces the editor's text.
    virtual void showText(const QString& text) = 0;
    // Replaces the editor's text as one edit that the user can undo: Ctrl+Z brings the former text back.
    virtual void replaceText(const QString& text) { showText(text); }
    // A load or a write has just changed what the files behind the editor hold.
    virtual void filesChanged() {}
    // The editor's text was just written to this file (the search index reads it again).
    virtual void fileWritten(const QString& path) { (void)path; }
    // Another program had changed a file that a save point was about to write: what it held was kept
    // first as the speech `versionName` of the same forum.
    virtual void outsideVersionKept(const QString& versionName) { (void)versionName; }
    // The file at `path` had gone (deleted or moved by another program) while the editor held unsaved
    // edits of it: a save point has just written it again.
    virtual void goneFileWrittenBack(const QString& path) { (void)path; }
    // Runs `work`, which touches neither the view nor the session's state beyond what it was given,
    // where the window can go on painting meanwhile (another thread); returns once it is done and
    // throws what it threw. The session hands over only the slow steps of a long text's save.
    virtual void runAside(const std::function<void()>& work) { work(); }
    // The text just shown is read-only (`path` leads out of the store through a link: nothing is ever
    // written there), or is not any more.
    virtual void readOnlyText(bool readOnly, const QString& path) {
        (void)readOnly;
        (void)path;
    }

protected:
    ~TextView() = default;
};

// What an outside change of the open file did to the open text (see Session::openFileChangedOutside).
enum class OutsideChange {
    None,          // the file holds what the editor knows it holds (our own save, a touch)
    Reloaded,      // the editor had no edits: it shows the file's new text
    Edited,        // the editor has edits too: the next save point keeps the file's version beside it
    Moved,         // the file went to a new name (a rename): what is open follows it, edits included
    Closed,        // the file went and the editor had no edits: nothing is open any more
    SubcatClosed,  // the shown sub-category went, no edits: the speech shows what it has left
    GoneWithEdits, // the file went, the editor has edits: it keeps them, the next save point writes them
};

// What appeared in the store together with an outside change: where the open file may have gone.
struct Arrivals {
    QStringList files;  // names of files new in the open forum
    QStringList forums; // forum folders new in the store root
};

// What is open and where the editor's text goes: the store root, the forum, the speech, the shown
// sub-category and the encoding of the last file read. It loads and saves the editor's text through
// a TextView and knows nothing of widgets.
//
// The user's operations (the flows below) take the user's answers and return an Outcome: the window
// asks, calls a flow, then shows what is open now and the outcome's message. The building blocks
// under them throw store::FileError when a file cannot be read or written; what is open then stays as
// it was, except where a function says otherwise.
class Session {
public:
    explicit Session(TextView& view) : view_(view) {}

    const QString& storeRoot() const { return storeRoot_; } // ends in the separator
    void setStoreRoot(const QString& root) { storeRoot_ = root; }
    const QString& forum() const { return forum_; } // empty when none
    void setForum(const QString& forum) { forum_ = forum; }
    const QString& speech() const { return speech_; } // empty when none
    void setSpeech(const QString& speech) { speech_ = speech; }
    // The sub-category whose text the editor holds; it counts only while subcatOpen().
    const QString& shownSubcat() const { return shownSubcat_; }
    void setShownSubcat(const QString& sub) { shownSubcat_ = sub; }
    // True while the editor shows a sub-category of the speech rather than its ".txt" file.
    bool subcatOpen() const { return subcatOpen_; }
    void setSubcatOpen(bool open) { subcatOpen_ = open; }
    // The encoding of the last file read into the editor; every write of the editor uses it.
    store::TextEncoding encoding() const { return encoding_; }

    // storeRoot + forum + separator + name + ".txt".
    QString textFilePath(const QString& name) const;
    QString subcatFilePath(const QString& name, const QString& sub) const;
    // The file that the open text belongs to: the shown sub-category's, else the speech's ".txt"
    // file; empty when nothing is open.
    QString openTextPath() const;
    // True while the editor's text differs from what its file holds.
    bool hasUnsavedText() const;
    // True while the open text is a link that leads out of the store: shown, never written.
    bool openTextReadOnly() const { return readOnly_; }
    const SavedTexts& savedTexts() const { return savedTexts_; }

    // The ".txt" load: the editor keeps its text when the file cannot be read.
    void loadText(const QString& name);
    // Writes the editor's text to name + ".txt" when the user changed it.
    void saveText(const QString& name);
    // Shows a sub-category's text; the shown sub-category changes only once the file was read.
    void loadSubcat(const QString& name, const QString& sub);
    // Writes the editor's text to a sub-category file when the user changed it, or when the editor has
    // not read that file since its last load.
    void saveSubcat(const QString& name, const QString& sub);
    // Saves the open text to its file (the shown sub-category's, else the speech's).
    void saveOpenText();

    // The save point of a move to another speech: the shown sub-category, then the speech's ".txt".
    void saveBeforeLeaving();
    // Opens the speech `name` and shows its ".txt" text. When the file cannot be read, nothing is open
    // afterwards (the editor still holds the previous text, which belongs to no speech now).
    void openSpeech(const QString& name);
    // Nothing is open any more.
    void closeSpeech();
    // The open text is left as it is, unsaved (the window kept it aside first): nothing is open, and
    // the next selection writes nothing.
    void leaveUnsaved();
    // The open text was dropped (its files are gone): nothing of it is kept as saved.
    void forgetSavedTexts() { savedTexts_.clear(); }
    // The speech's ".txt" file moved (a rename) without being rewritten.
    void textFileMoved(const QString& oldName, const QString& newName);

    // --- Flows ------------------------------------------------------------------------------------
    // None throws store::FileError. A flow that stops at a fault leaves what is open as it says.

    // The sub-categories of the open speech as listed; while subcatOpen() the shown one is among them.
    const QStringList& subcats() const { return subcats_; }
    // The speeches of `forum` (by default the open one), in listing order.
    QStringList speeches(const QString& forum) const;
    QStringList speeches() const { return speeches(forum_); }

    // A save point: the open text goes to its file (the shown sub-category's, else the ".txt").
    Outcome save();
    // Writes the shown sub-category, when one is shown (a drop-down, a press on the list, "+").
    Outcome saveShownSubcat();
    // A selection change: the shown sub-category and the speech's ".txt" file are written, then `name`
    // is opened and its first sub-category shown. A failed save keeps the previous speech open with its
    // text; a failed load leaves nothing open.
    Outcome selectSpeech(const QString& name);
    // Reads the open text again from its file, in place of the edits; the view can undo it.
    Outcome reload();
    // Lists the open speech's sub-categories and shows the first one; with none, or when it cannot be
    // read, no sub-category is shown and the editor keeps its text.
    Outcome refreshSubcats();

    // Creates the empty speech `name` and opens it, after writing the open text. Refused when the
    // forum has a speech of that name (letter case ignored) or the name is forbidden.
    // With `listed`, the forum's files as listed a moment ago, the folder is not read again.
    Outcome addSpeech(const QString& name, const store::ForumFileNames* listed = nullptr);
    // Deletes the speech `name` with its sub-categories. Done: nothing is open, the unsaved text
    // dropped. Failed: nothing changed. Each delete goes to the trash; AskFirst when the trash cannot
    // take it (nothing changed): only the same call with DeleteMode::ForGood, once the user agreed,
    // deletes for good.
    Outcome deleteSpeech(const QString& name, store::DeleteMode mode = store::DeleteMode::ToTrash);
    // Gives the speech `oldName` and its sub-categories the name `newName`, after writing the open text,
    // then shows its first sub-category. Refused when another speech bears the name.
    Outcome renameSpeech(const QString& oldName, const QString& newName);

    // Shows the sub-category `sub` after writing the one shown; the shown one stays when `sub` cannot
    // be read.
    Outcome chooseSubcat(const QString& sub);
    // Shows the sub-category after the shown one, the first after the last.
    Outcome showNextSubcat();
    // The first "+": the open text becomes the speech's first sub-category, named like the speech.
    Outcome addFirstSubcat();
    // A further "+": the empty sub-category `name` is added; the first one is shown. Refused when a
    // speech or a sub-category bears the name. A forbidden name runs to the end with its message.
    Outcome addSubcat(const QString& name);
    // Gives the shown sub-category the name `newName`, its text written first; the first one is shown.
    // A name in use, a forbidden name or a failed move is told, and the list is shown again all the
    // same (Done with the message); only a speech's name or a failed write of the text stop it.
    Outcome renameSubcat(const QString& newName);
    // Deletes the shown sub-category, its unsaved text with it; the first one left is shown.
    Outcome deleteSubcat(store::DeleteMode mode = store::DeleteMode::ToTrash);

    // Leaves the open forum for `forum`, writing the open text first; a failed write keeps the forum.
    // With `listing`, the new forum's folder is listed once into it, after its save leftovers went.
    Outcome openForum(const QString& forum, store::ForumListing* listing = nullptr);
    Outcome addForum(const QString& name);
    // Renames the open forum. Refused when another forum bears the name or the name is forbidden.
    Outcome renameForum(const QString& newName);
    // Deletes the forum `name` with its speeches; nothing is open afterwards. The open forum's name
    // stays as it was.
    Outcome deleteForum(const QString& name, store::DeleteMode mode = store::DeleteMode::ToTrash);

    // --- History ---------------------------------------------------------------------------------
    // Every write that replaces a file's wording keeps the replaced version first (store::history);
    // a version that cannot be kept stops the write. An empty folder keeps no history.
    void setHistoryFolder(const QString& folder) { historyFolder_ = folder; }
    // The size the whole history may take; past it the oldest versions go.
    void setHistoryCap(qint64 bytes) { historyCap_ = bytes; }
    store::history::VersionHistory history() const { return {historyFolder_, storeRoot_}; }
    // The versions of the open text, newest first.
    store::history::VersionList openTextVersions() const;
    // Puts the version's text into the editor as an edit the view can undo, after a save point: the
    // text shown until then stays on disk, and the next save keeps it as a version too.
    Outcome restoreVersion(const QString& versionPath);

    // --- Other programs writing in the store -------------------------------------------------------
    // Every write of a file that the editor read or wrote first checks that the file still holds what
    // the editor knows; when another program changed it, its bytes are kept as a speech of their own
    // (outsideVersionName) before the editor's text goes to the file. A file or forum folder that went
    // is written back, the folder made again, only for unsaved edits: what another program deleted or
    // renamed stays so.

    // Reacts to a change of the open file by another program (see OutsideChange). When the file went,
    // an arrival that holds what it held (the same text, in the same forum or under the same name in a
    // new forum) is where it was renamed to.
    OutsideChange openFileChangedOutside(const Arrivals& arrivals = {});
    // Lists the shown sub-category's siblings again after another program changed the forum; the shown
    // one stays listed while its file is gone, as the next save point writes it back. True when the list
    // changed.
    bool subcatsChangedOutside();
    // The name of the speech that keeps an outside version: "%1" the speech (with the sub-category,
    // for one), "%2" the file's time; the window sets it from the catalogue.
    void setVersionPattern(const QString& pattern) { versionPattern_ = pattern; }
    static QString defaultVersionPattern() { return QStringLiteral("%1 (version externe %2)"); }
    QString versionPattern() const { return versionPattern_; }

private:
    void show(const QString& path, const store::TextFileContent& content);
    void write(const QString& path, const QString& text);
    // A long text's save: what takes long (comparing, checking the file, encoding and writing) runs
    // aside (TextView::runAside), and a file whose stamp shows it untouched since the editor read or
    // wrote it is not read back to tell whether another program changed it.
    static bool isLong(const QString& text);
    void aside(bool longText, const std::function<void()>& work) const;
    bool differs(const QString& path, const QString& text) const;
    bool untouchedSinceKnown(const QString& path) const;
    void stampLong(const QString& path, qsizetype length);
    // True when the file at `path` exists but holds something other than what the editor knows.
    bool changedOutside(const QString& path, QByteArray* bytes) const;
    void keepOutsideVersion(const QString& path, const QByteArray& bytes);
    // The file at `path` is a link out of the store in a forum folder of the store: the link is moved
    // to a free version name beside it. False when `path` is no such link or the move failed.
    bool keepLinkAside(const QString& path);
    QString freeVersionName(const QString& path) const;
    void makeForumFolder() const;
    OutsideChange openFileGone(const Arrivals& arrivals);
    // The arrival that holds the open file's text, parsed as forum, speech and sub-category; the open
    // file's own kind (a speech's text or a sub-category) comes first.
    struct Place {
        QString path;
        QString forum;
        QString speech;
        QString subcat; // empty for a speech's own text
    };
    std::optional<Place> movedTo(const Arrivals& arrivals) const;
    std::optional<Place> placeOf(const QString& forum, const QString& fileName) const;
    bool holdsOpenText(const QString& path) const;
    void followMove(const Place& to);
    // Keeps the file at `path` as a version before a write replaces it; returns the version's path
    // (empty when none was kept), which a failed write removes again. Throws FileError when the version
    // cannot be kept.
    QString keepReplacedVersion(const QString& path, bool changedOutside);
    void historyFollowsSpeech(const QString& oldName, const QString& newName) const;
    // Another program replaced the text the editor showed unedited: that text becomes a version.
    void keepShownVersion(const QString& path) const;
    // Refused with the link-outside message when the open forum's folder leads out of the store: no
    // speech or sub-category is added, renamed or deleted there.
    std::optional<Outcome> refusedOutside() const;
    // Refused with the name-taken message when `name` is one of `names`, letter case ignored.
    static std::optional<Outcome> taken(const QStringList& names, const QString& name);
    // The notice for a listed entry whose name leads to no file (see store::isUnreachableName).
    static std::optional<Outcome> unreachable(const QString& path, const QString& name);
    void listSubcats();

    TextView& view_;
    QString storeRoot_;
    QString forum_;
    QString speech_;
    QString shownSubcat_;
    bool subcatOpen_ = false;
    bool readOnly_ = false;
    bool undoableShow_ = false; // the next text shown replaces the editor's as an edit it can undo
    QStringList subcats_;
    store::TextEncoding encoding_ = store::TextEncoding::Utf8;
    SavedTexts savedTexts_;
    QHash<QString, store::fs::FileStamp> longStamps_; // the long files behind the editor, as it left them
    QString versionPattern_ = defaultVersionPattern();
    QString historyFolder_;
    qint64 historyCap_ = store::history::kDefaultSizeCap;
    int keptSinceCap_ = -1; // versions kept since the history's size was last checked; -1: never checked
};

} // namespace session
