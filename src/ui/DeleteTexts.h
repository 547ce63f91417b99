#pragma once

#include "store/Operations.h"
#include "ui/MainWindow.h"

// The texts around a delete: the question names where the deleted texts go (the trash), and a failure
// says why. A catalogue made before the trash lacks the new keys; the former question is shown then.
inline QString deleteConfirmation(const TForm1& form, const char* key, const QString& formerText) {
    const QString text = form.LanguageText(QString::fromUtf8(key));
    return text.isEmpty() ? formerText : text;
}

inline QString deleteFailure(const TForm1& form, const store::OpResult& result) {
    const QString text = form.LanguageText(QStringLiteral("ImpossibleSupprimer"));
    return result.reason.isEmpty() ? text : text + QLatin1Char(' ') + result.reason;
}
