#pragma once

#include "store/TextFile.h"

#include <QString>

// The texts that the save loop writes and the kill test checks. Version `generation` of file `index`
// starts with a header naming both; its length (16 characters to about 40,000), letters and encoding
// follow from them, so a file that mixes two versions, or holds part of one, never passes for one.
namespace saveloop {

inline QString text(int index, qint64 generation) {
    const QString header = QStringLiteral("file %1 generation %2\n").arg(index).arg(generation);
    const qint64 length = 16 + (generation * 7919 + index * 104729) % 40000;
    QString out = header;
    out.reserve(header.size() + length);
    for (qint64 i = 0; out.size() < header.size() + length; ++i) {
        if (i % 70 == 69)
            out += QLatin1Char('\n');
        else if (i % 13 == 0)
            out += QChar(u'é');
        else
            out += QChar(u'a' + char16_t((generation + index + i) % 26));
    }
    return out;
}

inline store::TextEncoding encoding(qint64 generation) {
    static const store::TextEncoding cycle[] = {store::TextEncoding::Utf8, store::TextEncoding::Utf8Bom,
                                                store::TextEncoding::Utf16LE,
                                                store::TextEncoding::Windows1252};
    return cycle[generation % 4];
}

// The generation named by a text's header; -1 when it has none.
inline qint64 generationOf(const QString& text) {
    static const QString marker = QStringLiteral(" generation ");
    const qsizetype at = text.indexOf(marker);
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    if (!text.startsWith(QLatin1String("file ")) || at < 0 || end < at)
        return -1;
    bool ok = false;
    const qint64 generation = text.mid(at + marker.size(), end - at - marker.size()).toLongLong(&ok);
    return ok ? generation : -1;
}

inline QString fileName(int index) {
    return QStringLiteral("Texte%1.txt").arg(index);
}

} // namespace saveloop
