#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>
#include <utility>

namespace {

// The catalogue names its languages in French; Qt's files are named by locale code.
constexpr std::array<std::pair<const char16_t*, const char*>, 2> kTranslatedSections = {{
    {u"Français", "fr"},
    {u"Espagnol", "es"},
}};

// Beside the program first (the Windows and portable layouts ship the files there), then Qt's own folder.
QStringList translationFolders() {
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

// Dates, times and numbers in the interface language: the desktop's own form when it speaks that
// language ("4 janv. 2027" in French, whatever the desktop), a language the program does not know keeps
// the desktop's.
void useLocaleOf(const QString& section, const QString& code) {
    const QLocale desktop = QLocale::system();
    if (code.isEmpty() && section != QLatin1String("English")) {
        QLocale::setDefault(desktop);
        return;
    }
    const QLocale wanted = code.isEmpty() ? QLocale(QLocale::English) : QLocale(code);
    QLocale::setDefault(desktop.language() == wanted.language() ? desktop : wanted);
}

} // namespace

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations() {
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
}

// The comparison is exact, accents and case included; any other name gives an empty locale, just
// as "English" does.
QString QtTranslations::localeOf(const QString& section) {
    for (const auto& [name, locale] : kTranslatedSections)
        if (section == QStringView(name))
            return QString::fromLatin1(locale);
    return {};
}

bool QtTranslations::use(const QString& section) {
    const QString locale = localeOf(section);
    useLocaleOf(section, locale);
    if (locale == installedLocale_ && (locale.isEmpty() || translator_))
        return true;
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    installedLocale_ = locale;
    if (locale.isEmpty())
        return true;
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : translationFolders()) {
        if (translator->load(QStringLiteral("qtbase_") + locale, folder)) {
            QCoreApplication::installTranslator(translator.get());
            translator_ = std::move(translator);
            return true;
        }
    }
    return false;
}
