#include "store/TextFile.h"

#include "store/FileError.h"
#include "store/Windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace store {

namespace {

QString toMemoryLineBreaks(const QString& text) {
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            out += QLatin1Char('\n');
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString toDiskLineBreaks(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out += QLatin1String("\r\n");
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

QByteArray encodeWith(QStringConverter::Encoding encoding, const QString& text) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder(text);
}

} // namespace

TextFileContent decodeText(const QByteArray& bytes) {
    TextFileContent content;
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        content.encoding = TextEncoding::Utf8Bom;
        content.text = decodeWith(QStringConverter::Utf8, view.sliced(3));
    } else if (view.startsWith("\xFF\xFE")) {
        content.encoding = TextEncoding::Utf16LE;
        content.text = decodeWith(QStringConverter::Utf16LE, view.sliced(2));
    } else if (view.startsWith("\xFE\xFF")) {
        content.encoding = TextEncoding::Utf16BE;
        content.text = decodeWith(QStringConverter::Utf16BE, view.sliced(2));
    } else {
        QStringDecoder utf8(QStringConverter::Utf8,
                            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        QString text = utf8(view);
        if (utf8.hasError()) {
            content.encoding = TextEncoding::Windows1252;
            content.text = cp1252::decode(bytes);
        } else {
            content.encoding = TextEncoding::Utf8;
            content.text = std::move(text);
        }
    }
    content.text = toMemoryLineBreaks(content.text);
    return content;
}

QByteArray encodeText(const QString& text, TextEncoding& encoding) {
    const QString disk = toDiskLineBreaks(text);
    switch (encoding) {
    case TextEncoding::Utf8:
        return encodeWith(QStringConverter::Utf8, disk);
    case TextEncoding::Utf16LE:
        return QByteArray("\xFF\xFE") + encodeWith(QStringConverter::Utf16LE, disk);
    case TextEncoding::Utf16BE:
        return QByteArray("\xFE\xFF") + encodeWith(QStringConverter::Utf16BE, disk);
    case TextEncoding::Windows1252: {
        QByteArray bytes;
        if (cp1252::encode(disk, bytes))
            return bytes;
        encoding = TextEncoding::Utf8Bom;
        break;
    }
    case TextEncoding::Utf8Bom:
        break;
    }
    return QByteArray("\xEF\xBB\xBF") + encodeWith(QStringConverter::Utf8, disk);
}

TextFileContent readTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(FileError::Kind::Open, path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(FileError::Kind::Open, path, file.errorString());
    return decodeText(bytes);
}

TextEncoding writeTextFile(const QString& path, const QString& text, TextEncoding encoding) {
    const QByteArray bytes = encodeText(text, encoding);
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(FileError::Kind::Create, path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(FileError::Kind::Create, path, file.errorString());
    return encoding;
}

} // namespace store
