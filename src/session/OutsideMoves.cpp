// The open file deleted or renamed by another program (a sync engine bringing a change made on another
// machine): what is open follows it, and nothing the user did not edit is written back.
#include "session/Session.h"

#include "store/Paths.h"
#include "store/SafeRead.h"
#include "store/Subcats.h"
#include "store/TextFile.h"

#include <QFileInfo>

namespace session {

namespace {

const QLatin1String textSuffix(".txt");

} // namespace

OutsideChange Session::openFileGone(const Arrivals& arrivals) {
    if (const std::optional<Place> place = movedTo(arrivals)) {
        followMove(*place);
        return OutsideChange::Moved;
    }
    if (hasUnsavedText())
        return OutsideChange::GoneWithEdits;
    // A sub-category went while its speech stays: the speech shows what it has left, as after "-".
    if (subcatOpen_ && QFileInfo(textFilePath(speech_)).isFile()) {
        listSubcats();
        subcatOpen_ = false;
        if (!subcats_.isEmpty()) {
            loadSubcat(speech_, subcats_.first());
            subcatOpen_ = true;
        } else {
            shownSubcat_.clear();
            loadText(speech_);
        }
        return OutsideChange::SubcatClosed;
    }
    closeSpeech();
    forgetSavedTexts();
    subcats_.clear();
    shownSubcat_.clear();
    return OutsideChange::Closed;
}

std::optional<Session::Place> Session::movedTo(const Arrivals& arrivals) const {
    const QString fileName = QFileInfo(openTextPath()).fileName();
    std::optional<Place> otherKind;
    const auto consider = [&](const QString& forum, const QString& name) -> std::optional<Place> {
        std::optional<Place> place = placeOf(forum, name);
        if (!place || !holdsOpenText(place->path))
            return std::nullopt;
        if (place->subcat.isEmpty() == !subcatOpen_)
            return place;
        if (!otherKind)
            otherKind = place;
        return std::nullopt;
    };
    for (const QString& name : arrivals.files) {
        if (std::optional<Place> place = consider(forum_, name))
            return place;
    }
    // A forum renamed elsewhere: its files keep their names.
    for (const QString& forum : arrivals.forums) {
        if (std::optional<Place> place = consider(forum, fileName))
            return place;
    }
    return otherKind;
}

std::optional<Session::Place> Session::placeOf(const QString& forum, const QString& fileName) const {
    const QString folder = store::forumPath(storeRoot_, forum) + store::pathSeparator();
    if (fileName.endsWith(textSuffix))
        return Place{folder + fileName, forum, fileName.chopped(textSuffix.size()), QString()};
    // A sub-category belongs to the longest speech name it starts with (see store::ListSubcats).
    for (qsizetype dot = fileName.lastIndexOf(QLatin1Char('.')); dot > 0;
         dot = fileName.lastIndexOf(QLatin1Char('.'), dot - 1)) {
        const QString speech = fileName.left(dot);
        if (!QFileInfo(folder + speech + textSuffix).isFile())
            continue;
        const QString sub = fileName.mid(dot + 1);
        if (sub.isEmpty() || !store::ListSubcats(storeRoot_, forum, speech).contains(sub))
            return std::nullopt;
        return Place{store::subcatPath(storeRoot_, forum, speech, sub), forum, speech, sub};
    }
    return std::nullopt;
}

bool Session::holdsOpenText(const QString& path) const {
    store::FileRead read = store::readRegularFile(path, store::kTextSizeCap);
    return read.ok() && SavedTexts::fingerprintOf(store::decodeText(read.bytes).text) ==
                            savedTexts_.fingerprint(openTextPath());
}

void Session::followMove(const Place& to) {
    const QString from = openTextPath();
    const QString fromText = textFilePath(speech_);
    forum_ = to.forum;
    if (subcatOpen_ && !to.subcat.isEmpty())
        savedTexts_.moved(fromText, textFilePath(to.speech));
    savedTexts_.moved(from, to.path);
    longStamps_.remove(from);
    stampLong(to.path, view_.editorText().size());
    speech_ = to.speech;
    subcatOpen_ = !to.subcat.isEmpty();
    shownSubcat_ = to.subcat;
    listSubcats();
    if (!subcatOpen_)
        subcats_.clear();
}

} // namespace session
