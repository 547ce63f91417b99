/*
 * Compares two texts line by line in three stretches. diffLines strips the equal lines at the
 * start and end, hands what is left to diffMiddle, and puts the stripped lines back around its
 * result as Same. diffMiddle appends to the caller's vector, so the three stretches must be
 * produced in text order.
 */
#include "session/LineDiff.h"

#include <algorithm>

namespace session {

namespace {

// 4,194,304 pairs: two middles of 2,048 lines each still get a table, about 16 MB of int.
constexpr qsizetype kMaxPairs = qsizetype(4) << 20;

using Kind = DiffLine::Kind;

// The longest common subsequence of the middle parts, walked from its table.
void diffMiddle(const QStringList& a, qsizetype a0, qsizetype a1, const QStringList& b, qsizetype b0,
                qsizetype b1, std::vector<DiffLine>& out) {
    const qsizetype n = a1 - a0;
    const qsizetype m = b1 - b0;
    if (n * m > kMaxPairs) {
        for (qsizetype i = a0; i < a1; ++i)
            out.push_back({Kind::OnlyInFrom, a[i]});
        for (qsizetype j = b0; j < b1; ++j)
            out.push_back({Kind::OnlyInTo, b[j]});
        return;
    }
    // lengths[i][j]: the common length of a[a0 + i ..] and b[b0 + j ..].
    std::vector<int> lengths(std::size_t((n + 1) * (m + 1)), 0);
    auto at = [m](qsizetype i, qsizetype j) { return std::size_t(i * (m + 1) + j); };
    // Backwards, since a cell reads its neighbours at i + 1 and j + 1; the extra last row and
    // column stay 0 as the base.
    for (qsizetype i = n - 1; i >= 0; --i) {
        for (qsizetype j = m - 1; j >= 0; --j)
            lengths[at(i, j)] = a[a0 + i] == b[b0 + j]
                                    ? lengths[at(i + 1, j + 1)] + 1
                                    : std::max(lengths[at(i + 1, j)], lengths[at(i, j + 1)]);
    }
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n && j < m) {
        if (a[a0 + i] == b[b0 + j]) {
            out.push_back({Kind::Same, a[a0 + i]});
            ++i;
            // On a tie the `from` line goes first: a changed line, x to y, comes out as x removed,
            // then y added.
            ++j;
        } else if (lengths[at(i + 1, j)] >= lengths[at(i, j + 1)]) {
            out.push_back({Kind::OnlyInFrom, a[a0 + i++]});
        } else {
            out.push_back({Kind::OnlyInTo, b[b0 + j++]});
        }
    }
    for (; i < n; ++i)
        out.push_back({Kind::OnlyInFrom, a[a0 + i]});
    for (; j < m; ++j)
        out.push_back({Kind::OnlyInTo, b[b0 + j]});
}

} // namespace

std::vector<DiffLine> diffLines(const QStringList& from, const QStringList& to) {
    // Edits touch a few lines of a text: the shared start and end need no table.
    qsizetype start = 0;
    while (start < from.size() && start < to.size() && from[start] == to[start])
        ++start;
    qsizetype endFrom = from.size();
    qsizetype endTo = to.size();
    // Stopping at `start` keeps a line from being counted twice: for [a] against [a, a], the
    // second a is left over as added.
    while (endFrom > start && endTo > start && from[endFrom - 1] == to[endTo - 1]) {
        --endFrom;
        --endTo;
    }
    std::vector<DiffLine> out;
    out.reserve(std::size_t(std::max(from.size(), to.size())));
    for (qsizetype k = 0; k < start; ++k)
        out.push_back({Kind::Same, from[k]});
    diffMiddle(from, start, endFrom, to, start, endTo, out);
    for (qsizetype k = endFrom; k < from.size(); ++k)
        out.push_back({Kind::Same, from[k]});
    return out;
}

} // namespace session
