#include "settings/SettingsFile.h"

#include "settings/IniText.h"
#include "store/TextFile.h"

#define SI_CONVERT_ICU
#include <SimpleIni.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <limits>

namespace settings {

struct SettingsFile::Ini {
    CSimpleIniA data{true, false, false};
    detail::IniText format;
    QByteArray loaded; // the file's text as parsed, to tell what a rewrite would drop
};

namespace {

// The file refused the write, for the window to say with the path and the reason.
store::FileError writeRefused(const QString& path, const QString& reason) {
    return store::FileError(store::Status(store::Status::Code::NotWritten, path, reason));
}

bool holdsControlCharacter(const QString& value) {
    return std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

// A line as the INI writer gives it back: blanks around names and values dropped.
QString normalLine(QStringView line) {
    line = line.trimmed();
    if (line.startsWith(u';') || line.startsWith(u'#'))
        return line.toString();
    if (line.startsWith(u'[') && line.endsWith(u']'))
        return u'[' + line.sliced(1, line.size() - 2).trimmed().toString() + u']';
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return line.toString();
    return line.first(eq).trimmed().toString() + u'=' + line.sliced(eq + 1).trimmed().toString();
}

QStringList normalLines(const QString& text) {
    QStringList lines;
    for (QStringView line : QStringView(text).split(u'\n')) {
        const QString normal = normalLine(line);
        if (!normal.isEmpty())
            lines.append(normal);
    }
    return lines;
}

// True when every line of `before` is still in `after`, apart from the lines that set one of `keys`,
// which the write replaces. The parser passes over what it cannot read (a line that is neither a section,
// a comment nor key=value, everything after a NUL, a binary file), and a rewrite would drop it.
bool keepsEveryLine(const QByteArray& before, const std::string& after, const QStringList& keys) {
    QHash<QString, int> kept;
    for (const QString& line : normalLines(QString::fromUtf8(after.data(), qsizetype(after.size()))))
        ++kept[line];
    const auto setsKey = [&keys](const QString& line) {
        return std::any_of(keys.cbegin(), keys.cend(), [&line](const QString& key) {
            return line.size() > key.size() && line.at(key.size()) == u'=' &&
                   line.startsWith(key, Qt::CaseInsensitive);
        });
    };
    for (const QString& line : normalLines(QString::fromUtf8(before).replace(u'\r', u'\n'))) {
        if (setsKey(line))
            continue;
        if (kept.value(line) == 0)
            return false;
        --kept[line];
    }
    return true;
}

} // namespace

SettingsFile::SettingsFile(const QString& path) : path_(path), ini_(std::make_unique<Ini>()) {}

SettingsFile::~SettingsFile() = default;

bool SettingsFile::reload() const {
    bool readable = true;
    ini_->loaded = detail::readIniFile(path_, &ini_->format, &readable);
    ini_->data.Reset();
    ini_->data.SetSpaces(false);
    ini_->data.LoadData(ini_->loaded.constData(), size_t(ini_->loaded.size()));
    for (const HeldValue& held : held_)
        ini_->data.SetValue(kSection, held.key.constData(), held.value.constData());
    return readable;
}

bool SettingsFile::hasKey(const QString& key) const {
    reload();
    return ini_->data.GetValue(kSection, key.toUtf8().constData(), nullptr) != nullptr;
}

QString SettingsFile::readString(const QString& key, const QString& defaultValue) const {
    reload();
    const char* value = ini_->data.GetValue(kSection, key.toUtf8().constData(), nullptr);
    return value ? QString::fromUtf8(value) : defaultValue;
}

int SettingsFile::readInteger(const QString& key, int defaultValue) const {
    const QString text = readString(key);
    int value = 0;
    return parseInteger(text, value) ? value : defaultValue;
}

void SettingsFile::writeString(const QString& key, const QString& value) {
    // Written as it is, a line break would end the value and start a line of its own: a forum folder
    // named "x<LF>Canneds=elsewhere" would move the store root.
    if (holdsControlCharacter(value))
        throw writeRefused(path_, QStringLiteral("The value holds a line break or another control "
                                                 "character, which one line of the file cannot hold."));
    // INI readers drop the blanks around a value: " Aide" would come back as another forum's name.
    if (value.startsWith(u' ') || value.endsWith(u' '))
        throw writeRefused(path_, QStringLiteral("The value begins or ends with a blank, which the file "
                                                 "would not keep."));
    // A file we cannot read is not replaced by one holding only this key.
    if (!reload())
        throw writeRefused(path_, QStringLiteral("The file exists but cannot be read."));
    const QByteArray keyBytes = key.toUtf8();
    const QByteArray valueBytes = value.toUtf8();
    if (holding_) {
        const char* current = ini_->data.GetValue(kSection, keyBytes.constData(), nullptr);
        if (current && valueBytes == current)
            return;
        const auto sameKey = [&keyBytes](const HeldValue& held) {
            return QString::fromUtf8(held.key).compare(QString::fromUtf8(keyBytes), Qt::CaseInsensitive) == 0;
        };
        const auto found = std::find_if(held_.begin(), held_.end(), sameKey);
        if (found != held_.end())
            found->value = valueBytes;
        else
            held_.push_back({keyBytes, valueBytes});
        return;
    }
    ini_->data.SetValue(kSection, keyBytes.constData(), valueBytes.constData());
    std::string out;
    if (ini_->data.Save(out, ini_->format.hadMark) < 0)
        throw writeRefused(path_, QString());
    replaceWith(out, QStringList{key});
}

void SettingsFile::replaceWith(const std::string& text, const QStringList& keysSet) {
    // A value written back as it stands (the language box and the list width at every start) leaves the
    // file, its time and the disk alone: no rewrite, no flush before the window shows.
    if (!ini_->format.wasUtf16 && ini_->loaded == QByteArrayView(text.data(), qsizetype(text.size())))
        return;
    if (ini_->format.wasUtf16 || !keepsEveryLine(ini_->loaded, text, keysSet))
        keepCopy();
    if (const store::Status written = store::replaceFile(path_, QByteArray::fromStdString(text));
        !written.ok())
        throw writeRefused(path_, written.reason());
}

void SettingsFile::holdWrites() {
    holding_ = true;
}

void SettingsFile::writeHeldValues() {
    holding_ = false;
    if (held_.empty())
        return;
    // Read again with the held values over it: another program may have changed other keys meanwhile.
    const bool readable = reload();
    QStringList keysSet;
    for (const HeldValue& held : held_)
        keysSet.append(QString::fromUtf8(held.key));
    held_.clear();
    if (!readable)
        throw writeRefused(path_, QStringLiteral("The file exists but cannot be read."));
    std::string out;
    if (ini_->data.Save(out, ini_->format.hadMark) < 0)
        throw writeRefused(path_, QString());
    replaceWith(out, keysSet);
}

void SettingsFile::keepCopy() const {
    const QString stem =
        path_ + u'.' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = stem + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = stem + u'-' + QString::number(n) + QStringLiteral(".bak");
    QFile file(path_);
    if (!file.copy(copy))
        throw writeRefused(path_,
                           QStringLiteral("A rewrite would drop what cannot be read in it, and no copy "
                                          "could be kept beside it: %1")
                               .arg(file.errorString()));
}

void SettingsFile::writeInteger(const QString& key, int value) {
    writeString(key, QString::number(value));
}

namespace {

// Takes the sign and the base prefix ("$", "0x" or "0X" for hexadecimal) off the front of `text`.
void takePrefixes(QStringView& text, bool& negative, int& base) {
    negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.mid(1);
    } else if (text.size() > 2 && text.front() == u'0' && (text.at(1) == u'x' || text.at(1) == u'X')) {
        base = 16;
        text = text.mid(2);
    }
}

// The digit's value, -1 when it is no digit of the base.
int digitValue(QChar c, int base) {
    const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                      : base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f'
                          ? c.toLower().unicode() - 'a' + 10
                          : -1;
    return digit < base ? digit : -1;
}

} // namespace

bool parseInteger(const QString& input, int& value) {
    QStringView text = QStringView(input).trimmed();
    bool negative = false;
    int base = 10;
    takePrefixes(text, negative, base);
    if (text.isEmpty())
        return false;
    quint64 magnitude = 0;
    for (QChar c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return false;
        magnitude = magnitude * quint64(base) + quint64(digit);
        if (magnitude > 0xFFFFFFFFull)
            return false;
    }
    if (base == 16) {
        // Hexadecimal covers the 32 bits: 0xFFFFFFFF is -1.
        const auto bits = static_cast<quint32>(magnitude);
        value = static_cast<qint32>(negative ? 0u - bits : bits);
        return true;
    }
    const qint64 signedValue = negative ? -qint64(magnitude) : qint64(magnitude);
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return false;
    value = int(signedValue);
    return true;
}

} // namespace settings
