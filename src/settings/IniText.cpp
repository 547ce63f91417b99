#include "settings/IniText.h"

#include "store/SafeRead.h"
#include "store/Windows1252.h"

#include <QList>
#include <QStringDecoder>

#include <utility>

namespace settings::detail {

namespace {

// The parser ends a line at a CR as well as at an LF but does not take a lone CR for the end of a
// section name: a header cut by one was written back differently at every write. One kind of line
// break avoids that; CR LF, a lone CR and a lone LF each become LF.
QByteArray withLfBreaks(QByteArray text) {
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

// U+FEFF at the start of a line (after any blanks) is invisible, and one that a rewrite put at the
// start of the file would be taken for a mark: the line would read differently after each write. It
// is dropped.
QByteArray withoutMarksAtLineStarts(const QByteArray& text) {
    static const QByteArrayView mark("\xEF\xBB\xBF");
    const QList<QByteArray> lines = text.split('\n');
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (n > 0)
            out.append('\n');
        const QByteArrayView line(lines[n]);
        qsizetype start = 0;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
            ++start;
        out.append(line.first(start));
        QByteArrayView rest = line.sliced(start);
        while (rest.startsWith(mark))
            rest = rest.sliced(mark.size());
        out.append(rest);
    }
    return out;
}

} // namespace

IniText decodeIniBytes(const QByteArray& bytes) {
    IniText result;
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF")) {
        result.hadMark = true;
        rest = rest.sliced(3);
    } else if (rest.startsWith("\xFF\xFE") || rest.startsWith("\xFE\xFF")) {
        const auto encoding =
            rest.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        QStringDecoder utf16(encoding, QStringConverter::Flag::Stateless);
        result.hadMark = true;
        result.wasUtf16 = true;
        result.utf8 = withoutMarksAtLineStarts(withLfBreaks(QString(utf16(rest.sliced(2))).toUtf8()));
        return result;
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
        // Hand-typed on Windows: the western code page.
        result.utf8.append(store::cp1252::decode(line.toByteArray()).toUtf8());
    }
    result.utf8 = withoutMarksAtLineStarts(withLfBreaks(result.utf8));
    return result;
}

QByteArray readIniFile(const QString& path, IniText* format, bool* readable) {
    // Never waits on a FIFO or a device put in its place, never reads a huge file whole.
    store::FileRead read = store::readRegularFile(path, store::kSettingsSizeCap);
    const bool ok = read.ok() || read.status == store::FileRead::Status::Missing;
    const QByteArray bytes = std::move(read.bytes);
    if (readable)
        *readable = ok;
    IniText text = decodeIniBytes(bytes);
    if (format) {
        format->hadMark = text.hadMark;
        format->wasUtf16 = text.wasUtf16;
    }
    return text.utf8;
}

} // namespace settings::detail
