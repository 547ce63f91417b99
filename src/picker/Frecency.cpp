/*
 * Keeps a score for each picked text in a map, ages it by the time since its last pick, and stores
 * the map as JSON. load() fills the map through decode() and remembers the path that save() later
 * writes to. Stored scores stay as they were at the last pick: score(), scoresAt() and the
 * trimming in picked() age them to the moment they are given. scoresAt() groups them by forum and
 * folded name for use in a search.
 */
#include "picker/Frecency.h"

#include "picker/Folding.h"
#include "store/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace picker {
namespace {

constexpr qint64 kDayMs = 24LL * 3600 * 1000;
// Beyond this the oldest picks go: the file stays small, whatever the years of use.
constexpr qsizetype kMostEntries = 2000;

} // namespace

// encode() and scoresAt() split this key again and take the parts by position, so the names must
// hold no line break. A null and an empty sub-category give the same key.
QString Frecency::keyOf(const QString& forum, const QString& speech, const QString& subcat) {
    return forum + QLatin1Char('\n') + speech + QLatin1Char('\n') + subcat;
}

// A score of 2 last updated 14 days ago gives 2 * 2^-2 = 0.5. An entry dated after nowMs, as when
// the clock was set back, counts as age zero instead of growing.
double Frecency::decayed(const Entry& entry, qint64 nowMs) {
    const double days = double(std::max<qint64>(0, nowMs - entry.at)) / double(kDayMs);
    return entry.score * std::exp2(-days / kHalfLifeDays);
}

Frecency Frecency::load(const QString& path) {
    Frecency frecency;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        bool damaged = false;
        frecency = decode(file.read(1 << 20), &damaged);
        frecency.damaged_ = damaged;
    } else if (file.exists()) {
        frecency.damaged_ = true;
    }
    // Set after decode(), whose result replaces the whole object, path included.
    frecency.path_ = path;
    return frecency;
}

void Frecency::picked(const QString& forum, const QString& speech, const QString& subcat, qint64 nowMs) {
    Entry& entry = entries_[keyOf(forum, speech, subcat)];
    // Aged before `at` moves: a score of 1 from a week ago becomes 0.5 + 1 = 1.5. A new entry
    // starts at 0 and gets 1.
    entry.score = decayed(entry, nowMs) + 1.0;
    entry.at = nowMs;
    if (entries_.size() <= kMostEntries)
        return;
    // Compared as aged to now: a 3 from four weeks ago counts about 0.19 and goes before a 1 from
    // today. A pick adds at most one entry, so one removal makes up for it.
    auto weakest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (decayed(*it, nowMs) < decayed(*weakest, nowMs))
            weakest = it;
    }
    entries_.erase(weakest);
}

double Frecency::score(const QString& forum, const QString& speech, const QString& subcat,
                       qint64 nowMs) const {
    const auto it = entries_.constFind(keyOf(forum, speech, subcat));
    return it == entries_.constEnd() ? 0.0 : decayed(*it, nowMs);
}

QByteArray Frecency::encode() const {
    QJsonArray picks;
    for (auto it = entries_.constBegin(); it != entries_.constEnd(); ++it) {
        const QStringList parts = it.key().split(QLatin1Char('\n'));
        QJsonObject pick{{QStringLiteral("forum"), parts.value(0)},
                         {QStringLiteral("speech"), parts.value(1)},
                         {QStringLiteral("score"), it->score},
                         {QStringLiteral("at"), double(it->at)}};
        if (!parts.value(2).isEmpty())
            pick.insert(QStringLiteral("subcat"), parts.value(2));
        picks.append(pick);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("picks"), picks}})
        .toJson();
}

Frecency Frecency::decode(const QByteArray& bytes, bool* damaged) {
    Frecency frecency;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonValue picks = document.object().value(QStringLiteral("picks"));
    *damaged = error.error != QJsonParseError::NoError || !document.isObject() || !picks.isArray();
    if (*damaged)
        return frecency;
    for (const QJsonValue& value : picks.toArray()) {
        const QJsonObject pick = value.toObject();
        const QString forum = pick.value(QStringLiteral("forum")).toString();
        const QString speech = pick.value(QStringLiteral("speech")).toString();
        // The -1 makes a missing or non-numeric score fail the check below, where one bad record
        // discards the whole history.
        const double score = pick.value(QStringLiteral("score")).toDouble(-1);
        if (forum.isEmpty() || speech.isEmpty() || !(score >= 0) || !std::isfinite(score)) {
            *damaged = true;
            return Frecency();
        }
        frecency.entries_.insert(keyOf(forum, speech, pick.value(QStringLiteral("subcat")).toString()),
                                 {score, qint64(pick.value(QStringLiteral("at")).toDouble())});
    }
    return frecency;
}

store::Status Frecency::save() const {
    QDir().mkpath(QFileInfo(path_).path());
    return store::replaceFile(path_, encode());
}

QHash<QString, Frecency::NameScores> Frecency::scoresAt(qint64 nowMs) const {
    QHash<QString, NameScores> scores;
    for (auto it = entries_.constBegin(); it != entries_.constEnd(); ++it) {
        const QStringList parts = it.key().split(QLatin1Char('\n'));
        const SearchName name = searchName(parts.value(1), parts.value(2));
        // A name with characters beyond Windows-1252 is matched by its folded form as UTF-8.
        std::string key = name.narrow.empty() ? name.folded.toStdString() : name.narrow;
        // When two names of a forum fold to the same key, emplace() keeps the score already there.
        scores[parts.value(0)].emplace(std::move(key), float(decayed(*it, nowMs)));
    }
    return scores;
}

} // namespace picker
