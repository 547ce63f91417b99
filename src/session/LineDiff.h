#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace session {

// One line of the comparison of two texts: in both, only in the first (`from`), or only in the second.
struct DiffLine {
    enum class Kind { Same, OnlyInFrom, OnlyInTo };
    Kind kind;
    QString text;

    bool operator==(const DiffLine&) const = default;
};

// The lines of `from` and `to` in order, the lines they share marked Same (a longest common
// subsequence). Past a few million line pairs the middle is told as removed then added, rather than
// taking seconds and memory.
std::vector<DiffLine> diffLines(const QStringList& from, const QStringList& to);

} // namespace session
