#include "settings/SettingsFile.h"

#include "settings/IniText.h"
#include "store/TextFile.h"

#define SI_CONVERT_ICU
#include <SimpleIni.h>

#include <QDir>

#include <limits>

namespace settings {

struct SettingsFile::Ini {
    CSimpleIniA data{true, false, false};
    bool hadMark = false;
};

namespace {

QString writeErrorMessage(const QString& path, const QString& reason) {
    const QString message = QStringLiteral("Impossible d'écrire dans %1").arg(QDir::toNativeSeparators(path));
    return reason.isEmpty() ? message : message + QStringLiteral(". ") + reason;
}

} // namespace

SettingsWriteError::SettingsWriteError(const QString& path, const QString& reason)
    : std::runtime_error(writeErrorMessage(path, reason).toStdString()),
      message_(writeErrorMessage(path, reason)) {}

SettingsFile::SettingsFile(const QString& path) : path_(path), ini_(std::make_unique<Ini>()) {}

SettingsFile::~SettingsFile() = default;

bool SettingsFile::reload() const {
    bool readable = true;
    const QByteArray utf8 = detail::readIniFile(path_, &ini_->hadMark, &readable);
    ini_->data.Reset();
    ini_->data.SetSpaces(false);
    ini_->data.LoadData(utf8.constData(), size_t(utf8.size()));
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
    // A file we cannot read is not replaced by one holding only this key.
    if (!reload())
        throw SettingsWriteError(path_, QStringLiteral("The file exists but cannot be read."));
    ini_->data.SetValue(kSection, key.toUtf8().constData(), value.toUtf8().constData());
    std::string out;
    if (ini_->data.Save(out, ini_->hadMark) < 0)
        throw SettingsWriteError(path_, QString());
    QString reason;
    if (!store::replaceFile(path_, QByteArray::fromStdString(out), reason))
        throw SettingsWriteError(path_, reason);
}

void SettingsFile::writeInteger(const QString& key, int value) {
    writeString(key, QString::number(value));
}

bool parseInteger(const QString& input, int& value) {
    QStringView text = QStringView(input).trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.mid(1);
    } else if (text.size() > 2 && text.front() == u'0' && (text.at(1) == u'x' || text.at(1) == u'X')) {
        base = 16;
        text = text.mid(2);
    }
    if (text.isEmpty())
        return false;
    quint64 magnitude = 0;
    for (QChar c : text) {
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                          : base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f'
                              ? c.toLower().unicode() - 'a' + 10
                              : -1;
        if (digit < 0 || digit >= base)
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
