// The save of a long text (a speech of hundreds of megabytes): its slow steps run aside, so that the
// window keeps painting, and a file that nobody touched since is not read back whole to tell so.
#include "session/Session.h"

#include "store/TextPieces.h"

namespace session {

bool Session::isLong(const QString& text) {
    return text.size() >= store::detail::kPiecewiseText;
}

void Session::aside(bool longText, const std::function<void()>& work) const {
    if (longText)
        view_.runAside(work);
    else
        work();
}

bool Session::differs(const QString& path, const QString& text) const {
    bool result = false;
    aside(isLong(text), [&] { result = savedTexts_.differs(path, text); });
    return result;
}

void Session::stampLong(const QString& path, qsizetype length) {
    // Taken once the file was read or written: a change by another program in between would go
    // unseen, a window of a few microseconds that only long texts, which nobody edits elsewhere at
    // the same moment, accept for not reading the whole file again.
    if (length >= store::detail::kPiecewiseText)
        longStamps_.insert(path, store::fs::stampOf(path));
    else
        longStamps_.remove(path);
}

bool Session::untouchedSinceKnown(const QString& path) const {
    const auto known = longStamps_.constFind(path);
    return known != longStamps_.constEnd() && known->exists && savedTexts_.knows(path) &&
           store::fs::stampOf(path) == *known;
}

} // namespace session
