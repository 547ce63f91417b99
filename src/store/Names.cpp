#include "store/Names.h"

#include "store/FileSystem.h"

#include <QStringList>

#include <algorithm>

namespace store {

namespace {

bool isReservedDeviceName(const QString& name) {
    // "con.old.txt" gives the stem "CON", so a device name is caught whatever follows its first
    // dot.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).toUpper();
    static const QStringList fixed = {"CON", "PRN", "AUX", "NUL"};
    if (fixed.contains(stem))
        return true;
    // COM10 has five characters and COM0 falls below '1', so neither is refused.
    if (stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return stem.at(3) >= QLatin1Char('1') && stem.at(3) <= QLatin1Char('9');
    return false;
}

// Marks that reorder what is shown around them: "abc\u202Etxt.exe" reads as "abcexe.txt".
bool isBidiControl(char16_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// What no name may hold, new or found on disk: what would leave the folder, what Windows refuses or
// shortens, and a leading dot, which every listing hides.
bool isRefusedEverywhere(const QString& name) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar c : name) {
        if (c.unicode() < 32 || forbidden.contains(c))
            return true;
    }
    if (!name.isValidUtf16() || name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return true;
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return true;
    return isReservedDeviceName(name);
}

} // namespace

bool HasForbiddenChars(const QString& name) {
    if (isRefusedEverywhere(name) || name.front().isSpace() || name.back().isSpace())
        return true;
    return std::any_of(name.begin(), name.end(), [](QChar c) { return isBidiControl(c.unicode()); });
}

bool IsUsableExistingName(const QString& name) {
    return !isRefusedEverywhere(name);
}

bool isUnreachableName(const QString& path) {
    return path.contains(QChar::ReplacementCharacter) && !fs::isLink(path) &&
           fs::typeOf(path) == fs::EntryType::Missing;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace store
