/*
 * Finds fields written {{name}} or {{name|default}} in a text, lists them and replaces them.
 * fieldsOf and fill both go through scan, which walks the text once, jumps over code where codeEnd
 * finds some and otherwise tries fieldAt. What stands in fences, closed backtick spans or [code]
 * blocks is therefore neither listed nor replaced.
 */
#include "picker/Fields.h"

namespace fields {
namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c.isMark();
}

// A field found at `at`: its name, its default and where it ends.
struct Match {
    QString name;
    std::optional<QString> defaultValue;
    qsizetype end = 0;
};

// The end is one past the closing braces: in "{{name|x}}" the name fills places 2 to 5, the value
// starts at 7 and the end is 10.
std::optional<Match> fieldAt(const QString& text, qsizetype at) {
    if (!text.mid(at, 2).startsWith(QLatin1String("{{")))
        return std::nullopt;
    qsizetype i = at + 2;
    const qsizetype nameStart = i;
    while (i < text.size() && isNameChar(text.at(i)))
        ++i;
    if (i == nameStart || i >= text.size())
        return std::nullopt;
    Match match{text.mid(nameStart, i - nameStart), std::nullopt, 0};
    if (text.at(i) == QLatin1Char('|')) {
        const qsizetype valueStart = ++i;
        while (i < text.size() && !QStringLiteral("{}\r\n").contains(text.at(i)))
            ++i;
        const QString value = text.mid(valueStart, i - valueStart);
        // A blank at either edge of the default makes the whole thing plain text. An empty default
        // is accepted and differs from having none.
        if (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()))
            return std::nullopt;
        match.defaultValue = value;
    }
    if (text.mid(i, 2) != QLatin1String("}}"))
        return std::nullopt;
    match.end = i + 2;
    return match;
}

qsizetype lineEnd(const QString& text, qsizetype at) {
    const qsizetype end = text.indexOf(QLatin1Char('\n'), at);
    return end < 0 ? text.size() : end + 1;
}

// A fence line: up to three spaces, then three or more "`" or "~". Its marker, or empty.
QString fenceAt(const QString& text, qsizetype lineStart) {
    qsizetype i = lineStart;
    while (i < text.size() && i - lineStart < 3 && text.at(i) == QLatin1Char(' '))
        ++i;
    if (i >= text.size() || (text.at(i) != QLatin1Char('`') && text.at(i) != QLatin1Char('~')))
        return QString();
    const QChar mark = text.at(i);
    qsizetype n = i;
    while (n < text.size() && text.at(n) == mark)
        ++n;
    return n - i >= 3 ? text.mid(i, n - i) : QString();
}

qsizetype fenceEnd(const QString& text, qsizetype at, const QString& fence) {
    for (qsizetype line = lineEnd(text, at); line < text.size(); line = lineEnd(text, line)) {
        // The closing marker needs the same character and at least the opening length: "````"
        // closes "```", "~~~" does not. A line that is no fence gives an empty marker, which
        // cannot match.
        if (fenceAt(text, line).startsWith(fence))
            return lineEnd(text, line);
    }
    return text.size();
}

qsizetype bbcodeEnd(const QString& text, qsizetype at) {
    if (text.mid(at, 5).compare(QLatin1String("[code"), Qt::CaseInsensitive) != 0)
        return -1;
    // At the text's end the null character fails both tests below, which also keep "[coded]" from
    // counting as code.
    const QChar next = at + 5 < text.size() ? text.at(at + 5) : QChar();
    if (next != QLatin1Char(']') && next != QLatin1Char('='))
        return -1;
    const qsizetype close = text.indexOf(QLatin1String("[/code]"), at, Qt::CaseInsensitive);
    return close < 0 ? text.size() : close + 7;
}

// A run of backticks closes on the next run of the same length exactly; without one the backticks are
// plain text.
qsizetype codeSpanEnd(const QString& text, qsizetype at) {
    const auto runEnd = [&](qsizetype from) {
        while (from < text.size() && text.at(from) == QLatin1Char('`'))
            ++from;
        return from;
    };
    const qsizetype open = runEnd(at);
    // In "``a`b``" the run at 3 is one long and is passed over; the run at 5 is two long like the
    // opening one, so 7 is returned.
    for (qsizetype i = text.indexOf(QLatin1Char('`'), open); i >= 0; i = text.indexOf(QLatin1Char('`'), i)) {
        const qsizetype close = runEnd(i);
        if (close - i == open - at)
            return close;
        i = close;
    }
    // Passes the whole unclosed run, so that its tail is not tried as a shorter opening; the text
    // after it is still scanned.
    return open;
}

// Where code that starts at `at` ends (the text's end when it is not closed), or -1 when no code starts.
qsizetype codeEnd(const QString& text, qsizetype at, bool lineStart) {
    if (lineStart) {
        const QString fence = fenceAt(text, at);
        if (!fence.isEmpty())
            return fenceEnd(text, at, fence);
    }
    if (text.at(at) == QLatin1Char('['))
        return bbcodeEnd(text, at);
    if (text.at(at) == QLatin1Char('`'))
        return codeSpanEnd(text, at);
    return -1;
}

// Calls `found` for each field of `text` outside code, in order.
template <typename Found> void scan(const QString& text, Found found) {
    qsizetype i = 0;
    while (i < text.size()) {
        const bool lineStart = i == 0 || text.at(i - 1) == QLatin1Char('\n');
        const qsizetype skip = codeEnd(text, i, lineStart);
        if (skip > i) {
            i = skip;
            continue;
        }
        if (const auto match = fieldAt(text, i)) {
            found(i, *match);
            i = match->end;
            continue;
        }
        // A single step lets "{{{name}}" match from its second brace.
        ++i;
    }
}

} // namespace

bool isBuiltIn(const QString& name) {
    for (const char* builtIn : {kDate, kTime, kClipboard, kForum, kCursor}) {
        if (name == QLatin1String(builtIn))
            return true;
    }
    return false;
}

QList<Field> fieldsOf(const QString& text) {
    QList<Field> found;
    scan(text, [&](qsizetype, const Match& match) {
        // The first occurrence decides the default: "{{a}} {{a|x}}" gives one field without any.
        for (const Field& f : found) {
            if (f.name == match.name)
                return;
        }
        found.append({match.name, match.defaultValue});
    });
    return found;
}

QString fill(const QString& text, const std::function<std::optional<QString>(const QString&)>& value,
             qsizetype* cursor) {
    if (cursor)
        *cursor = -1;
    QString out;
    qsizetype copied = 0;
    scan(text, [&](qsizetype at, const Match& match) {
        out += QStringView(text).mid(copied, at - copied);
        copied = match.end;
        // The first cursor field gives the place, counted in `out` after earlier replacements;
        // later ones are only removed. `value` is not asked for them and their defaults are
        // dropped.
        if (match.name == QLatin1String(kCursor)) {
            if (cursor && *cursor < 0)
                *cursor = out.size();
            return;
        }
        // `value` is asked at each occurrence of a name. Its answer is not scanned, so fields
        // inside it stay as written.
        out += value(match.name).value_or(match.defaultValue.value_or(QString()));
    });
    // The shortest field, "{{a}}", ends at 5, so 0 means that none was found.
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace fields
