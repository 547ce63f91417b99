#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace settings {

// langues.ini, the catalogue of interface texts: one section per language, one key per text. Read
// once when opened and never written. Section and key names are matched without regard to letter
// case (ASCII letters). The file may be UTF-8 with or without a mark, or Windows-1252.
class LanguageFile {
public:
    explicit LanguageFile(const QString& path);
    ~LanguageFile();
    LanguageFile(const LanguageFile&) = delete;
    LanguageFile& operator=(const LanguageFile&) = delete;

    // The section names, sorted with letter case ignored (what the sorted language box shows).
    QStringList languages() const;

    // The text of `key` in the section `language`; empty when either is missing (also for an empty
    // language, which is what the language box gives when nothing is selected).
    QString text(const QString& language, const QString& key) const;

    // The start-up check: true when no file exists at the path. The window then shows
    // missingCatalogueMessage() in a plain message box and ends without writing configuration.ini.
    static bool isMissing(const QString& path);
    static QString missingCatalogueMessage();

private:
    struct Ini;
    std::unique_ptr<Ini> ini_;
};

} // namespace settings
