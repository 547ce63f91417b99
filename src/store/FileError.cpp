/*
 * Words a file failure as one French sentence, kept both as what() and as a QString.
 */
#include "store/FileError.h"

#include <QDir>

namespace store {

namespace {

QString composeMessage(FileError::Kind kind, const QString& path, const QString& reason) {
    const QString pattern = kind == FileError::Kind::Open
                                ? QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2")
                                : QStringLiteral("Impossible de créer le fichier \"%1\". %2");
    // One arg() call fills both places, so a "%2" inside the path is not replaced by the reason.
    return pattern.arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

// The base is initialised first, so what() already holds the UTF-8 sentence when message_ reads
// it.
FileError::FileError(Kind kind, const QString& path, const QString& reason, Cause cause, qint64 size)
    : std::runtime_error(composeMessage(kind, path, reason).toStdString()), kind_(kind), cause_(cause),
      size_(size), path_(path), message_(QString::fromUtf8(what())) {}

} // namespace store
