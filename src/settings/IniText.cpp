#include "settings/IniText.h"

#include <QFile>
#include <QStringDecoder>

namespace settings::detail {

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; the other bytes are their own code points.
constexpr char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

IniText decodeIniBytes(const QByteArray& bytes) {
    IniText result;
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF")) {
        result.hadMark = true;
        rest = rest.sliced(3);
    }
    // Line by line, so that one line typed in another encoding does not spoil the others.
    result.utf8.reserve(rest.size());
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? rest : rest.first(end + 1);
        rest = rest.sliced(line.size());
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = utf8(line);
        if (!utf8.hasError()) {
            result.utf8.append(line);
            continue;
        }
        QString text(line.size(), Qt::Uninitialized);
        QChar* out = text.data();
        for (char b : line) {
            const auto u = static_cast<unsigned char>(b);
            *out++ = QChar(u >= 0x80 && u < 0xA0 ? kHighTable[u - 0x80] : char16_t(u));
        }
        result.utf8.append(text.toUtf8());
    }
    return result;
}

QByteArray readIniFile(const QString& path, bool* hadMark, bool* readable) {
    QFile file(path);
    QByteArray bytes;
    bool ok = true;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        ok = file.error() == QFileDevice::NoError;
    } else {
        ok = !file.exists();
    }
    if (readable)
        *readable = ok;
    IniText text = decodeIniBytes(bytes);
    if (hadMark)
        *hadMark = text.hadMark;
    return text.utf8;
}

} // namespace settings::detail
