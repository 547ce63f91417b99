#include "store/Names.h"

#include "store/FileSystem.h"

#include <QStringList>

namespace store {

namespace {

bool isReservedDeviceName(const QString& name) {
    const QString stem = name.section(QLatin1Char('.'), 0, 0).toUpper();
    static const QStringList fixed = {"CON", "PRN", "AUX", "NUL"};
    if (fixed.contains(stem))
        return true;
    if (stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return stem.at(3) >= QLatin1Char('1') && stem.at(3) <= QLatin1Char('9');
    return false;
}

// Marks that reorder what is shown around them: "abc\u202Etxt.exe" reads as "abcexe.txt".
bool isBidiControl(char16_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// A name the lists would hide (a leading dot), or one that looks like another (blanks at either end).
bool hasHiddenOrBlankEnds(const QString& name) {
    return name.startsWith(QLatin1Char('.')) || name.front().isSpace() || name.back().isSpace();
}

} // namespace

bool HasForbiddenChars(const QString& name) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar c : name) {
        if (c.unicode() < 32 || forbidden.contains(c) || isBidiControl(c.unicode()))
            return true;
    }
    if (!name.isValidUtf16())
        return true;
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return true;
    if (name.endsWith(QLatin1Char('.')) || hasHiddenOrBlankEnds(name))
        return true;
    return isReservedDeviceName(name);
}

bool isUnreachableName(const QString& path) {
    return path.contains(QChar::ReplacementCharacter) && !fs::isLink(path) &&
           fs::typeOf(path) == fs::EntryType::Missing;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace store
