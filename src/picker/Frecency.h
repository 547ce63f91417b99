#pragma once

#include "store/Status.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>

// What the user picks: for each text, a score that grows by one at every pick and halves every week,
// so that results of equal match can put the often and lately used ones first. Kept in a small file of
// the user's state folder.
namespace picker {

class Frecency {
public:
    static constexpr double kHalfLifeDays = 7.0;

    // Reads `path`. A missing file is an empty history; a damaged one too, with damaged() true.
    static Frecency load(const QString& path);
    bool damaged() const { return damaged_; }

    // A pick of the text (forum, speech, sub-category; null for a speech's own text) at `nowMs`.
    void picked(const QString& forum, const QString& speech, const QString& subcat, qint64 nowMs);
    double score(const QString& forum, const QString& speech, const QString& subcat, qint64 nowMs) const;
    // Writes the file atomically, its folder made when missing.
    store::Status save() const;

    QByteArray encode() const;
    static Frecency decode(const QByteArray& bytes, bool* damaged);

    // Scores at `nowMs` by forum, then by the text's searchable name (see searchName()).
    struct TransparentHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    using NameScores = std::unordered_map<std::string, float, TransparentHash, std::equal_to<>>;
    QHash<QString, NameScores> scoresAt(qint64 nowMs) const;

private:
    struct Entry {
        double score = 0;
        qint64 at = 0; // when the score was last brought up to date, ms since the epoch
    };
    static QString keyOf(const QString& forum, const QString& speech, const QString& subcat);
    static double decayed(const Entry& entry, qint64 nowMs);

    QString path_;
    QHash<QString, Entry> entries_; // forum "\n" speech "\n" sub-category
    bool damaged_ = false;
};

} // namespace picker
