#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of stores written on western Windows machines. Every byte decodes (the
// five bytes the code page leaves unassigned map to the control characters of the same value, as
// Windows does), so decoding and encoding again gives the same bytes.
namespace store::cp1252 {

QString decode(const QByteArray& bytes);

// False when the text holds a character the code page lacks; `out` is then incomplete.
bool encode(const QString& text, QByteArray& out);

} // namespace store::cp1252
