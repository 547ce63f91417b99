#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Fill-in fields of a text: "{{name}}" and "{{name|default}}". A name is one or more letters (accents
// too), digits, "_" or "-"; no blank stands right inside the braces or in the name, and a default holds
// no line break and no brace. Anything else ("{{ x }}", "{x}", a lone "{{") is plain text, and so is
// everything inside [code]...[/code], Markdown code spans and fenced code blocks.
namespace fields {

// Filled by the program itself, never asked for.
inline constexpr const char* kDate = "date";
inline constexpr const char* kTime = "time";
inline constexpr const char* kClipboard = "clipboard";
inline constexpr const char* kForum = "forum";
inline constexpr const char* kCursor = "cursor"; // where the caret goes after the paste
bool isBuiltIn(const QString& name);

struct Field {
    QString name;
    std::optional<QString> defaultValue; // the first default the text gives the name
};

// The fields of `text` in text order, each name once; built-in names included.
QList<Field> fieldsOf(const QString& text);

// `text` with each field replaced by `value(name)`, or else its default, or else nothing. The place of
// the first {{cursor}} goes to `cursor` (-1 when there is none); every {{cursor}} itself is left out.
// A text without fields comes back as it is.
QString fill(const QString& text, const std::function<std::optional<QString>(const QString&)>& value,
             qsizetype* cursor = nullptr);

} // namespace fields
