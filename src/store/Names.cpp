/*
 * Decides whether a new name can be a file name on Windows, and whether two names would collide
 * there. HasForbiddenChars() looks at single characters first, then at the whole name, and leaves
 * the device names to the helper.
 */
#include "store/Names.h"

#include <QStringList>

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

} // namespace

bool HasForbiddenChars(const QString& name) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar c : name) {
        if (c.unicode() < 32 || forbidden.contains(c))
            return true;
    }
    if (!name.isValidUtf16())
        return true;
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return true;
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return true;
    return isReservedDeviceName(name);
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace store
