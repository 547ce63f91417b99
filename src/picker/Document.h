#pragma once

#include "picker/Folding.h"
#include "picker/Signature.h"

#include "store/ForumTexts.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace picker {

// One text of the store as the index holds it: a speech's own text or one of its sub-categories.
struct Document {
    QString forum;
    QString speech;
    QString subcat; // null for the speech's own text
    QString path;
    QByteArray bytes;    // the file's, as read: text() decodes them when a result shows
    qint64 modified = 0; // milliseconds since the epoch
    qint64 size = 0;     // bytes on disk
    QString foldedName;  // the speech's name, then the sub-category's, folded and blank-separated
    std::string narrowName; // foldedName as Windows-1252 bytes; empty when some character has none
    FoldedText folded;
    Signature signature;

    bool isSubcat() const { return !subcat.isNull(); }
    // As the editor shows it: decoded by the store's codec, "\n" line breaks. The index keeps the bytes
    // only, half the size, and decodes the few texts whose excerpts show.
    QString text() const;
    // "Bienvenue", or "Bienvenue › court" for a sub-category.
    QString displayName() const;
};

// Reads one text file of the store and prepares it for searching; nothing when it cannot be read.
std::optional<Document> readDocument(const QString& storeRoot, const QString& forum,
                                     const store::ForumTextFile& file);

} // namespace picker
