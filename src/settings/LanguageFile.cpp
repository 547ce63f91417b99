/*
 * Parses the whole catalogue in the constructor, so later lookups search memory and do not touch
 * the disk; a name from languages() is what text() takes as its section.
 */
#include "settings/LanguageFile.h"

#include "settings/IniText.h"

#define SI_CONVERT_ICU
#include <SimpleIni.h>

#include <QFileInfo>

#include <algorithm>

namespace settings {

struct LanguageFile::Ini {
    // UTF-8 input; a key repeated in a section keeps its last value, and a value ends with its
    // line.
    CSimpleIniA data{true, false, false};
};

LanguageFile::LanguageFile(const QString& path) : ini_(std::make_unique<Ini>()) {
    const QByteArray utf8 = detail::readIniFile(path);
    ini_->data.LoadData(utf8.constData(), size_t(utf8.size()));
}

// Defined here because unique_ptr needs the complete Ini to delete it.
LanguageFile::~LanguageFile() = default;

QStringList LanguageFile::languages() const {
    CSimpleIniA::TNamesDepend sections;
    ini_->data.GetAllSections(sections);
    QStringList names;
    for (const auto& entry : sections) {
        const QString name = QString::fromUtf8(entry.pItem);
        // Keys above the first header sit in a section with an empty name.
        if (!name.isEmpty())
            names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        // Names differing only in case, such as "É" and "é", still get a fixed order.
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

QString LanguageFile::text(const QString& language, const QString& key) const {
    if (language.isEmpty() || key.isEmpty())
        return QString();
    const char* value = ini_->data.GetValue(language.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    return value ? QString::fromUtf8(value) : QString();
}

bool LanguageFile::isMissing(const QString& path) {
    // A directory at the path counts as missing too.
    return !QFileInfo(path).isFile();
}

QString LanguageFile::missingCatalogueMessage() {
    return QStringLiteral("File \"langues.ini\" is missing in directory");
}

} // namespace settings
