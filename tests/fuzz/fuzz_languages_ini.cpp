// Properties of the langues.ini reader:
//  - on random files: reading never fails, the languages come sorted with letter case ignored and
//    none is empty, and every lookup gives a text (empty when missing);
//  - on random catalogues written out in random ways (UTF-8 with or without a mark, UTF-16,
//    Windows-1252; CR LF, LF or CR; blanks around "="; comments and blank lines; names looked up in
//    other letter case): every language is listed and every text is found as it was written.
#include "IniPieces.h"

#include "settings/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

class CatalogueFile {
public:
    CatalogueFile()
        : dir_(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/pk-fuzz-XXXXXX")
                                         : QDir::tempPath() + QStringLiteral("/pk-fuzz-XXXXXX")),
          path_(dir_.path() + "/langues.ini") {}
    bool valid() const { return dir_.isValid(); }
    QString write(const QByteArray& bytes) const {
        QFile file(path_);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path_;
    }

private:
    QTemporaryDir dir_;
    QString path_;
};

// True when a line (the reader takes Windows-1252 line by line) holds bytes above 127 and is valid UTF-8.
bool anyLineIsUtf8(const QByteArray& bytes) {
    for (const QByteArray& line : bytes.split('\n')) {
        const bool high = std::any_of(line.cbegin(), line.cend(), [](char c) { return c & 0x80; });
        QStringDecoder utf8(QStringConverter::Utf8);
        (void)QString(utf8(line));
        if (high && !utf8.hasError())
            return true;
    }
    return false;
}

bool sortedIgnoringCase(const QStringList& names) {
    for (qsizetype i = 1; i < names.size(); ++i) {
        if (names[i - 1].compare(names[i], Qt::CaseInsensitive) > 0)
            return false;
    }
    return true;
}

void randomFile(fuzz::Random& random, const CatalogueFile& file) {
    const QByteArray input = fuzz::bytes(random, fuzz::iniPieces());
    const settings::LanguageFile catalogue(file.write(input));
    const QStringList languages = catalogue.languages();
    fuzz::check(sortedIgnoringCase(languages), "languages come sorted", input);
    fuzz::check(!languages.contains(QString()), "no empty language", input);
    for (const QString& language : languages) {
        for (const char* key : {"Oui", "Langue", "Parlokeeper", ""})
            (void)catalogue.text(language, QString::fromLatin1(key));
    }
    fuzz::check(catalogue.text(QString(), QStringLiteral("Oui")).isEmpty(), "no language, no text", input);
}

// A name or text made of letters (accented ones too), digits, blanks inside and punctuation that
// INI syntax does not claim where it stands.
QString randomWord(fuzz::Random& random, bool value) {
    static const char16_t letters[] = {u'a', u'b', u'Z', u'é',  u'È', u'ç', u'ñ',  u'0',     u'7',
                                       u'_', u'-', u'.', u'\'', u'€', u'œ', u'日', u'\u00A0'};
    static const char16_t inValues[] = {u'=', u';', u'#', u'[', u']', u'%', u'"', u'\\', u'<'};
    QString word;
    const int count = 1 + fuzz::below(random, 10);
    for (int i = 0; i < count; ++i) {
        if (value && fuzz::below(random, 5) == 0)
            word += QChar(inValues[fuzz::below(random, int(std::size(inValues)))]);
        else if (i > 0 && i + 1 < count && fuzz::below(random, 8) == 0)
            word += u' ';
        else
            word += QChar(letters[fuzz::below(random, int(std::size(letters)))]);
    }
    return word;
}

QString otherAsciiCase(fuzz::Random& random, QString name) {
    for (QChar& c : name) {
        if (c.unicode() < 128 && fuzz::below(random, 2) == 0)
            c = c.isUpper() ? c.toLower() : c.toUpper();
    }
    return name;
}

QString uniqueWord(fuzz::Random& random, QStringList& taken) {
    for (;;) {
        const QString word = randomWord(random, false);
        const bool clash = std::any_of(taken.cbegin(), taken.cend(), [&](const QString& other) {
            return other.compare(word, Qt::CaseInsensitive) == 0;
        });
        if (!clash) {
            taken.append(word);
            return word;
        }
    }
}

void randomCatalogue(fuzz::Random& random, const CatalogueFile& file) {
    QMap<QString, QMap<QString, QString>> model;
    QStringList languages;
    const int sections = 1 + fuzz::below(random, 4);
    for (int s = 0; s < sections; ++s) {
        QStringList keys;
        QMap<QString, QString>& texts = model[uniqueWord(random, languages)];
        const int count = fuzz::below(random, 6);
        for (int k = 0; k < count; ++k)
            texts[uniqueWord(random, keys)] = randomWord(random, true);
    }

    static const char* breaks[] = {"\r\n", "\n", "\r"};
    const QString lineBreak = QString::fromLatin1(breaks[fuzz::below(random, 3)]);
    QString text;
    for (auto section = model.cbegin(); section != model.cend(); ++section) {
        if (fuzz::below(random, 3) == 0)
            text += QStringLiteral("; ") + randomWord(random, true) + lineBreak;
        text += u'[' + section.key() + u']' + lineBreak;
        for (auto entry = section->cbegin(); entry != section->cend(); ++entry) {
            const QString equals = fuzz::below(random, 3) == 0 ? QStringLiteral(" = ") : QStringLiteral("=");
            text += entry.key() + equals + entry.value() + lineBreak;
            if (fuzz::below(random, 4) == 0)
                text += lineBreak;
        }
    }

    QByteArray bytes;
    QString form;
    switch (fuzz::below(random, 4)) {
    case 0:
        form = QStringLiteral("UTF-8");
        bytes = text.toUtf8();
        break;
    case 1:
        form = QStringLiteral("UTF-8 with mark");
        bytes = "\xEF\xBB\xBF" + text.toUtf8();
        break;
    case 2: {
        form = QStringLiteral("UTF-16 LE");
        QStringEncoder utf16(QStringConverter::Utf16LE);
        bytes = "\xFF\xFE" + QByteArray(utf16(text));
        break;
    }
    default: {
        form = QStringLiteral("Windows-1252");
        QStringEncoder latin(QStringConverter::Latin1);
        bytes = QByteArray(latin(text));
        if (latin.hasError() || text.contains(u'€') || text.contains(u'œ') || text.contains(u'\u0080'))
            return; // not a text this code page can hold (Latin-1 covers the rest of what we generate)
        // A line whose bytes also form valid UTF-8 ("È" and a no-break space are C8 A0, which is "Ƞ") is
        // read as UTF-8: a reader cannot tell the two apart, and UTF-8 is the likelier.
        if (anyLineIsUtf8(bytes)) {
            form = QStringLiteral("Windows-1252 that is also UTF-8");
            bytes = text.toUtf8();
        }
    }
    }
    const QByteArray described = form.toUtf8() + ": " + text.toUtf8();

    const settings::LanguageFile catalogue(file.write(bytes));
    QStringList expected = model.keys();
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    fuzz::check(catalogue.languages() == expected, "every language is listed, sorted", described);
    for (auto section = model.cbegin(); section != model.cend(); ++section) {
        for (auto entry = section->cbegin(); entry != section->cend(); ++entry) {
            fuzz::check(catalogue.text(otherAsciiCase(random, section.key()),
                                       otherAsciiCase(random, entry.key())) == entry.value(),
                        "every text is found as written", described);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    CatalogueFile file;
    if (!file.valid())
        return 2;
    return fuzz::run(argc, argv, "langues.ini", [&](fuzz::Random& random) {
        randomFile(random, file);
        randomCatalogue(random, file);
    });
}
