#pragma once

#include <QString>

// The clipboard text of a copy: what the editor's "Copier" puts there for the same text (its plain text,
// line breaks as "\n"). Empty for an empty text.
QString clipboardTextOf(const QString& text);

// Puts clipboardTextOf(text) on the clipboard as plain text; an empty text copies nothing. Returns the
// number of characters copied.
qsizetype copyToClipboard(const QString& text);
