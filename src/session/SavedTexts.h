#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// What the files behind the editor hold, as far as the editor knows, so that a save point writes only
// when the user changed the text: a file merely viewed keeps its bytes, its inode and its time.
//
// The baseline is the editor's text right after its last load. A file read or written since then is
// known by the text it got; any other file counts as holding the baseline (the speech's ".txt" file
// behind a shown sub-category, a text file that a rename has just moved).
class SavedTexts {
public:
    // The editor has just shown `editorText`, read from `path`, whose decoded text was `fileText`.
    void loaded(const QString& path, const QString& editorText, const QString& fileText);
    // `text` was just written to `path`.
    void wrote(const QString& path, const QString& text);
    // The file at `from` is now at `to` (a rename).
    void moved(const QString& from, const QString& to);
    // Nothing is open.
    void clear();

    bool knows(const QString& path) const { return known_.contains(path); }
    // True when `text` differs from what `path` holds.
    bool differs(const QString& path, const QString& text) const;
    // A fingerprint of the text that `path` holds, to tell later whether someone else changed the file.
    QByteArray fingerprint(const QString& path) const;

    static QByteArray fingerprintOf(const QString& text);

private:
    struct Known {
        QString text;
        // The fingerprint is made when first asked for: hashing a text of megabytes at every load
        // would hold up the window, and most loads never need it. Until then the file's text is kept
        // (shared with the editor's text as a rule, so no copy).
        mutable QString fileText;
        mutable QByteArray fingerprint;
        mutable bool hashPending = false;
        const QByteArray& fingerprintOfFile() const;
    };
    Known baseline_;
    QHash<QString, Known> known_;
};
