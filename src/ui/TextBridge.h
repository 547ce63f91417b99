#pragma once

#include <QString>

#include <string>
#include <string_view>

// The text engine works on std::u16string; the widgets on QString. Both hold UTF-16 code units, so the
// crossing copies and converts nothing.
inline std::u16string toU16(const QString& text) {
    return text.toStdU16String();
}

inline QString toQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}
