#include "store/ConflictNames.h"

#include <QRegularExpression>

namespace store {

namespace {

// The extension a sync engine keeps after its mark: the part from the last dot, if any.
constexpr auto kExtension = R"((\.[^.]*)?)";

const QRegularExpression& syncthingName() {
    static const QRegularExpression re(QStringLiteral(R"(^(.+)\.sync-conflict-(\d{8}-\d{6})-([A-Z0-9]{7}))") +
                                       QLatin1String(kExtension) + QLatin1Char('$'));
    return re;
}

// Nextcloud's client (and ownCloud's before it) names the user when it knows one.
const QRegularExpression& nextcloudName() {
    static const QRegularExpression re(
        QStringLiteral(R"(^(.+) \(conflicted copy (?:(.+) )?(\d{4}-\d{2}-\d{2} \d{6})\))") +
        QLatin1String(kExtension) + QLatin1Char('$'));
    return re;
}

// Dropbox names the computer; a second conflict on the same day gets a number.
const QRegularExpression& dropboxName() {
    static const QRegularExpression re(
        QStringLiteral(
            R"(^(.+) \((?:(.+)['\x{2019}]s )?conflicted copy (\d{4}-\d{2}-\d{2})(?: \(\d+\))?\))") +
        QLatin1String(kExtension) + QLatin1Char('$'));
    return re;
}

std::optional<ConflictCopy> syncEngineCopy(const QString& fileName) {
    if (fileName.contains(QLatin1String(".sync-conflict-"))) {
        if (const QRegularExpressionMatch m = syncthingName().match(fileName); m.hasMatch())
            return ConflictCopy{CopyMaker::Syncthing, m.captured(1) + m.captured(4), m.captured(2),
                                m.captured(3)};
    }
    if (!fileName.contains(QLatin1String("conflicted copy")))
        return std::nullopt;
    if (const QRegularExpressionMatch m = nextcloudName().match(fileName); m.hasMatch())
        return ConflictCopy{CopyMaker::Nextcloud, m.captured(1) + m.captured(4), m.captured(3),
                            m.captured(2)};
    if (const QRegularExpressionMatch m = dropboxName().match(fileName); m.hasMatch())
        return ConflictCopy{CopyMaker::Dropbox, m.captured(1) + m.captured(4), m.captured(3), m.captured(2)};
    return std::nullopt;
}

// "%1 (version externe %2)" as a pattern: the speech, the time, and the " 2", " 3" … that keeps a
// second version of the same second free.
QRegularExpression versionName(const QString& pattern) {
    static const QRegularExpression places(QStringLiteral("%[12]"));
    QString re;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& place : places.globalMatch(pattern)) {
        re += QRegularExpression::escape(pattern.mid(from, place.capturedStart() - from));
        re += place.captured() == QLatin1String("%1")
                  ? QLatin1String("(.+)")
                  : QLatin1String(R"((\d{4}-\d{2}-\d{2} \d{2}-\d{2}-\d{2}))");
        from = place.capturedEnd();
    }
    re += QRegularExpression::escape(pattern.mid(from));
    return QRegularExpression(QLatin1Char('^') + re + QLatin1String(R"((?: \d+)?\.txt$)"));
}

struct VersionName {
    QString pattern;
    QRegularExpression re;
};

QList<VersionName> compiled(const QStringList& patterns) {
    QList<VersionName> names;
    for (const QString& pattern : patterns)
        names.append(VersionName{pattern, versionName(pattern)});
    return names;
}

std::optional<ConflictCopy> programCopy(const QString& fileName, const QStringList& patterns) {
    if (!fileName.endsWith(QLatin1String(".txt")))
        return std::nullopt;
    // A listing asks for every file of a forum: the usual patterns are compiled once, and as each puts
    // the time between brackets, a name without one needs no closer look.
    static const QList<VersionName> usual = compiled(programVersionPatterns());
    const bool isUsual = &patterns == &programVersionPatterns();
    if (isUsual && !fileName.contains(QLatin1Char('(')))
        return std::nullopt;
    const QList<VersionName> names = isUsual ? usual : compiled(patterns);
    for (const auto& [pattern, re] : names) {
        if (const QRegularExpressionMatch m = re.match(fileName); m.hasMatch()) {
            // Which capture is the speech depends on the pattern's order of %1 and %2.
            const bool speechFirst =
                pattern.indexOf(QLatin1String("%1")) < pattern.indexOf(QLatin1String("%2"));
            return ConflictCopy{CopyMaker::Program, m.captured(speechFirst ? 1 : 2) + QLatin1String(".txt"),
                                m.captured(speechFirst ? 2 : 1), QString()};
        }
    }
    return std::nullopt;
}

} // namespace

const QStringList& programVersionPatterns() {
    static const QStringList patterns{
        QStringLiteral("%1 (version externe %2)"),
        QStringLiteral("%1 (versi\u00F3n externa %2)"),
        QStringLiteral("%1 (version external %2)"),
    };
    return patterns;
}

std::optional<ConflictCopy> recogniseConflictCopy(const QString& fileName, const QStringList& patterns) {
    if (std::optional<ConflictCopy> copy = syncEngineCopy(fileName))
        return copy;
    return programCopy(fileName, patterns);
}

} // namespace store
