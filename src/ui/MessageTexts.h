#pragma once

#include "store/Operations.h"
#include "ui/MainWindow.h"

// The texts around a delete: the question names where the deleted texts go (the trash), and a failure
// says why. A catalogue made before the trash lacks the new keys; the former question is shown then.
inline QString deleteConfirmation(const MainWindow& form, MainWindow::TextKey key,
                                  const QString& formerText) {
    const QString text = form.textFor(key);
    return text.isEmpty() ? formerText : text;
}

inline QString deleteFailure(const MainWindow& form, const store::OpResult& result) {
    const QString text = form.textFor(MainWindow::TextKey::CannotDelete);
    return result.reason.isEmpty() ? text : text + QLatin1Char(' ') + result.reason;
}
