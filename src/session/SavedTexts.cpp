#include "session/SavedTexts.h"

#include <QCryptographicHash>

QByteArray SavedTexts::fingerprintOf(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
}

void SavedTexts::loaded(const QString& path, const QString& editorText, const QString& fileText) {
    // The editor may show a file's text slightly differently (a U+2029 in the file comes back as a line
    // break): comparing with what it showed keeps such a file untouched until the user edits it.
    baseline_ = {editorText, fileText, {}, true};
    known_.clear();
    known_.insert(path, baseline_);
}

void SavedTexts::wrote(const QString& path, const QString& text) {
    known_.insert(path, {text, text, {}, true});
}

void SavedTexts::moved(const QString& from, const QString& to) {
    known_.insert(to, known_.value(from, baseline_));
    known_.remove(from);
}

void SavedTexts::clear() {
    baseline_ = {};
    known_.clear();
}

bool SavedTexts::differs(const QString& path, const QString& text) const {
    const auto it = known_.constFind(path);
    return (it != known_.constEnd() ? it->text : baseline_.text) != text;
}

QByteArray SavedTexts::fingerprint(const QString& path) const {
    const auto it = known_.constFind(path);
    return it != known_.constEnd() ? it->fingerprintOfFile() : baseline_.fingerprintOfFile();
}

const QByteArray& SavedTexts::Known::fingerprintOfFile() const {
    if (hashPending) {
        fingerprint = fingerprintOf(fileText);
        fileText.clear();
        hashPending = false;
    }
    return fingerprint;
}
