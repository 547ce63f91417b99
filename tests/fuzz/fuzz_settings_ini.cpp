// Properties of configuration.ini on random files (written to a temporary folder, read and written
// through SettingsFile):
//  - the bytes handed to the INI parser are valid UTF-8, whatever the file holds;
//  - reading any key never fails; a whole number reads back as written;
//  - a value with a control character or outer blanks is refused and the file keeps its bytes;
//  - any other value is written and reads back as it was;
//    every other key keeps its value unless a copy of the old file was kept beside it, and that copy
//    holds the old bytes exactly; a second write keeps no further copy.
#include "IniPieces.h"

#include "settings/IniText.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

const QStringList kKeys = {"Canneds", "Langue", "Langue2",  "Scale",   "FontSize", "Maximized",
                           "Height",  "Width",  "Splitter", "Profile", "Autre"};

QString randomValue(fuzz::Random& random) {
    static const char16_t pool[] = {u'a',  u'Z',  u'0',  u'9',    u' ',    u'=',     u';',  u'#',
                                    u'[',  u']',  u'"',  u'\\',   u'é',    u'€',     u'日', u'\n',
                                    u'\r', u'\0', u'\t', u'\x1f', u'\x7f', u'\u2028'};
    QString value;
    const int count = fuzz::below(random, 12);
    for (int i = 0; i < count; ++i)
        value += QChar(pool[fuzz::below(random, int(std::size(pool)))]);
    return value;
}

// What one INI line cannot hold as it is: a control character, or blanks around the value.
bool refusedValue(const QString& value) {
    return std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() < 0x20; }) ||
           value.startsWith(u' ') || value.endsWith(u' ');
}

class Folder {
public:
    Folder() : ini_(dir_.path() + "/configuration.ini") {}
    bool valid() const { return dir_.isValid(); }
    QString ini() const { return ini_; }
    void reset(const QByteArray& bytes) {
        for (const QString& name : copies())
            QFile::remove(dir_.path() + '/' + name);
        QFile file(ini_);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }
    QByteArray bytes(const QString& name = "configuration.ini") const {
        QFile file(dir_.path() + '/' + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList copies() const {
        return QDir(dir_.path()).entryList({"configuration.ini.*.bak"}, QDir::Files);
    }

private:
    // In memory where the system offers it: every write syncs its file to disk.
    QTemporaryDir dir_{QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/pk-fuzz-XXXXXX")
                                                 : QDir::tempPath() + QStringLiteral("/pk-fuzz-XXXXXX")};
    QString ini_;
};

void oneInput(fuzz::Random& random, Folder& folder) {
    const QByteArray input = fuzz::bytes(random, fuzz::iniPieces());
    const QByteArray parsed = settings::detail::decodeIniBytes(input).utf8;
    QStringDecoder utf8(QStringConverter::Utf8);
    (void)QString(utf8(parsed));
    fuzz::check(!utf8.hasError(), "the parser gets valid UTF-8", input);

    folder.reset(input);
    settings::SettingsFile file(folder.ini());
    QStringList before;
    for (const QString& key : kKeys) {
        before.append(file.readString(key));
        (void)file.readInteger(key, 7);
    }

    const QString key = kKeys[fuzz::below(random, int(kKeys.size()))];
    if (fuzz::below(random, 4) == 0) {
        const int number = int(random());
        file.writeInteger(key, number);
        fuzz::check(file.readInteger(key, number ^ 1) == number, "a whole number reads back as written",
                    input);
        return;
    }
    const QString value = randomValue(random);
    if (refusedValue(value)) {
        bool refused = false;
        try {
            file.writeString(key, value);
        } catch (const store::FileError&) {
            refused = true;
        }
        fuzz::check(refused, "a value one line cannot hold is refused", input);
        fuzz::check(folder.bytes() == input, "a refused value leaves the file as it was", input);
        return;
    }
    file.writeString(key, value);
    fuzz::check(file.readString(key) == value, "a written value reads back",
                input + " / " + key.toUtf8() + "=" + value.toUtf8());
    const QStringList copies = folder.copies();
    fuzz::check(copies.size() <= 1, "one copy at most", input);
    if (copies.isEmpty()) {
        for (qsizetype i = 0; i < kKeys.size(); ++i) {
            if (kKeys[i] != key)
                fuzz::check(file.readString(kKeys[i]) == before[i],
                            "without a copy, other keys keep their values", input);
        }
    } else {
        fuzz::check(folder.bytes(copies.first()) == input, "the copy holds the old file exactly", input);
    }
    file.writeString(key, QStringLiteral("again"));
    fuzz::check(folder.copies().size() == copies.size(), "a rewritten file is whole: no second copy", input);
}

} // namespace

int main(int argc, char** argv) {
    Folder folder;
    if (!folder.valid())
        return 2;
    return fuzz::run(argc, argv, "configuration.ini",
                     [&](fuzz::Random& random) { oneInput(random, folder); });
}
