#pragma once

#include "settings/TextKeys.h"
#include "ui/PanelHost.h"

#include <QString>
#include <QStringList>

// The question before a delete names where the deleted texts go (the trash). A catalogue made before
// the trash lacks the key; the former question is shown then.
inline QString deleteConfirmation(const PanelHost& host, settings::TextKey key, const QString& formerText) {
    const QString text = host.textFor(key);
    return text.isEmpty() ? formerText : text;
}

// `text` with %1, %2, ... replaced by `arguments` in one pass: a name holding "%2" stays as it is.
inline QString withArguments(const QString& text, const QStringList& arguments) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1).isDigit()) {
            const int n = text.at(i + 1).digitValue();
            if (n >= 1 && n <= arguments.size()) {
                result += arguments.at(n - 1);
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}
