#pragma once

#include <QString>

#include <memory>

class QTranslator;

// Qt's own texts (standard buttons, the colour chooser, the line edit's menu) in the interface
// language. One translator is installed at a time; a language Qt has no translation for uses Qt's
// built-in English.
class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();

    // Installs Qt's translation for the language of a langues.ini section ("Français", "Espagnol",
    // "English"...), and makes that language's the default locale (dates and times). Returns false when that
    // language needs a translation file that is not installed.
    bool use(const QString& section);

    // The locale code of a langues.ini section ("fr"), or empty when Qt needs no translation for it.
    static QString localeOf(const QString& section);

private:
    std::unique_ptr<QTranslator> translator_;
    QString installedLocale_;
};
