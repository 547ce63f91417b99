#include "session/Session.h"

#include "store/FileError.h"
#include "store/Names.h"
#include "store/Paths.h"
#include "store/StoreBounds.h"
#include "store/Subcats.h"

#include <QDir>
#include <QFileInfo>

namespace session {

QString Session::textFilePath(const QString& name) const {
    return store::textFilePath(storeRoot_, forum_, name);
}

QString Session::subcatFilePath(const QString& name, const QString& sub) const {
    return store::subcatPath(storeRoot_, forum_, name, sub);
}

std::optional<Outcome> Session::unreachable(const QString& path, const QString& name) {
    if (!store::isUnreachableName(path))
        return std::nullopt;
    return Outcome::refused(settings::TextKey::NameNotReachable, {name});
}

QString Session::openTextPath() const {
    if (speech_.isEmpty())
        return {};
    return subcatOpen_ ? subcatFilePath(speech_, shownSubcat_) : textFilePath(speech_);
}

bool Session::hasUnsavedText() const {
    const QString path = openTextPath();
    return !path.isEmpty() && differs(path, view_.editorText());
}

void Session::show(const QString& path, const store::TextFileContent& content) {
    readOnly_ = !store::liesInsideStore(storeRoot_, path);
    view_.readOnlyText(readOnly_, path);
    if (undoableShow_)
        view_.replaceText(content.text);
    else
        view_.showText(content.text);
    encoding_ = content.encoding;
    savedTexts_.loaded(path, view_.editorText(), content.text);
    longStamps_.clear();
    stampLong(path, content.text.size());
    view_.filesChanged();
}

void Session::write(const QString& path, const QString& text) {
    const bool longText = isLong(text);
    const bool writtenBack =
        savedTexts_.knows(path) && store::fs::typeOf(path) == store::fs::EntryType::Missing;
    QByteArray outside;
    bool changed = false;
    if (!(longText && untouchedSinceKnown(path)))
        aside(longText, [&] { changed = changedOutside(path, &outside); });
    if (changed)
        keepOutsideVersion(path, outside);
    makeForumFolder();
    // Never through a link out of the store (the atomic save would write where the link leads). A text that
    // holds nothing new is left as it is. Edits to a file that another program replaced by such a
    // link go to the file's place once the link is kept aside, as any outside version; in a forum
    // folder that itself leads outside they are refused with a message and stay in the editor.
    if (!store::liesInsideStore(storeRoot_, path)) {
        if (savedTexts_.knows(path) && !differs(path, text))
            return;
        if (!keepLinkAside(path))
            throw store::FileError(
                store::Status(store::Status::Code::OutsideStore, path, store::outsideStoreReason()));
    }
    const QString kept = keepReplacedVersion(path, changed);
    try {
        aside(longText, [&] { store::writeTextFile(path, text, encoding_); });
    } catch (const store::FileError&) {
        // The file keeps its wording: a version of it would only stand twice in the history.
        if (!kept.isEmpty())
            store::fs::removeFile(kept);
        throw;
    }
    savedTexts_.wrote(path, text);
    stampLong(path, text.size());
    view_.fileWritten(path);
    view_.filesChanged();
    if (writtenBack)
        view_.goneFileWrittenBack(path);
}

void Session::loadText(const QString& name) {
    const QString path = textFilePath(name);
    show(path, store::readTextFile(path));
}

void Session::saveText(const QString& name) {
    // Unedited text leaves the file alone: its bytes, its inode and its time stay as they are.
    const QString path = textFilePath(name);
    const QString text = view_.editorText();
    // A file that went (deleted or renamed by another program) is written back only for unsaved edits:
    // an unedited text stays deleted or renamed.
    if (differs(path, text))
        write(path, text);
}

void Session::loadSubcat(const QString& name, const QString& sub) {
    // Read first: a file that cannot be read leaves the editor's text in place, so that no later save
    // writes an emptied editor over a speech.
    const QString path = subcatFilePath(name, sub);
    const store::TextFileContent content = store::readTextFile(path);
    shownSubcat_ = sub;
    show(path, content);
}

void Session::saveSubcat(const QString& name, const QString& sub) {
    const QString path = subcatFilePath(name, sub);
    const QString text = view_.editorText();
    // A sub-category file that the editor has not read since its last load is written whatever the
    // text: the first "+" fills a new, empty one with the speech's text this way.
    if (!savedTexts_.knows(path) || differs(path, text))
        write(path, text);
}

void Session::saveOpenText() {
    if (speech_.isEmpty())
        return;
    if (subcatOpen_)
        saveSubcat(speech_, shownSubcat_);
    else
        saveText(speech_);
}

void Session::saveBeforeLeaving() {
    if (subcatOpen_) {
        saveSubcat(speech_, shownSubcat_);
        // The sub-category holds the text already: a ".txt" file that leads out of the store is not
        // written, and the move to another speech goes on.
        if (!store::liesInsideStore(storeRoot_, textFilePath(speech_)))
            return;
    }
    if (!speech_.isEmpty())
        saveText(speech_);
}

void Session::openSpeech(const QString& name) {
    // The previous speech is left first: when the file cannot be read, the editor still holds that
    // speech's text, and left open under the new name it would be written into this speech's file at
    // the next save.
    closeSpeech();
    const QString path = textFilePath(name);
    const store::TextFileContent content = store::readTextFile(path);
    speech_ = name;
    show(path, content);
}

void Session::leaveUnsaved() {
    closeSpeech();
    shownSubcat_.clear();
    subcats_.clear();
}

void Session::closeSpeech() {
    speech_.clear();
    subcatOpen_ = false;
    if (readOnly_) {
        readOnly_ = false;
        view_.readOnlyText(false, QString());
    }
}

std::optional<Outcome> Session::refusedOutside() const {
    const QString folder = store::forumPath(storeRoot_, forum_);
    if (store::liesInsideStore(storeRoot_, folder))
        return std::nullopt;
    return Outcome::refused(settings::TextKey::LinkLeadsOutside, {QDir::toNativeSeparators(folder)});
}

void Session::textFileMoved(const QString& oldName, const QString& newName) {
    savedTexts_.moved(textFilePath(oldName), textFilePath(newName));
}

} // namespace session
