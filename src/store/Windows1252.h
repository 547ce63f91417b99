#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252 (markup/Windows1252.h) for Qt strings.
namespace store::cp1252 {

QString decode(const QByteArray& bytes);

// False when the text holds a character the code page lacks; `out` is then incomplete.
bool encode(const QString& text, QByteArray& out);

} // namespace store::cp1252
