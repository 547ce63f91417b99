#pragma once

#include <QString>

namespace plaintext {

// Qt shows a tooltip as rich text when it looks like markup: a name from the store or a text from the
// catalogue such as "<img src=x>" would be drawn as a picture. Such a text is wrapped as markup that
// shows exactly its characters, spaces and line breaks; any other text is returned as it is.
QString toolTip(const QString& text);

} // namespace plaintext
