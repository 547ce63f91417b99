#pragma once

#include "store/TextFile.h"

#include <QByteArray>
#include <QString>

#include <functional>

// A long text written a piece at a time: the bytes that encodeText would give, never all in memory at
// once. A text of 200 MB then costs its pieces beside it rather than three or four copies of itself.
// Not part of the public API; writeTextFile uses it for long texts.
namespace store::detail {

// Texts of at least this many characters are written in pieces.
constexpr qsizetype kPiecewiseText = qsizetype(1) << 22;
constexpr qsizetype kPieceSize = qsizetype(1) << 20;

// The encoding that encodeText(text, encoding) writes, found without building the whole bytes.
TextEncoding encodingFor(const QString& text, TextEncoding encoding);

// Hands `sink` the bytes of encodeText(text, encoding) in order, pieces of about `pieceSize`
// characters; `encoding` is what encodingFor chose. Stops at the first piece `sink` refuses: false.
bool encodeInPieces(const QString& text, TextEncoding encoding, qsizetype pieceSize,
                    const std::function<bool(const QByteArray&)>& sink);

// What TextFile.cpp shares with the pieces: the line breaks on disk, and one piece's bytes without a mark.
QString toDiskLineBreaks(QStringView text);
QByteArray encodePiece(const QString& disk, TextEncoding encoding, bool& encodable);

} // namespace store::detail
