#include "picker/Query.h"

#include "picker/FindText.h"

#include <algorithm>

namespace picker {

Query::Query(const QString& typed) {
    const QStringList parts = foldedString(typed).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& folded : parts) {
        Word word{folded, std::string(), folded.toStdU16String()};
        std::string narrow;
        for (QChar c : folded) {
            const unsigned char b = narrowByte(c.unicode());
            if (b == 0) {
                narrow.clear();
                break;
            }
            narrow.push_back(char(b));
        }
        word.narrow = std::move(narrow);
        words_.push_back(std::move(word));
    }
    QStringList folded;
    for (const Word& w : words_)
        folded.append(w.folded);
    whole_ = folded.join(QLatin1Char(' '));
}

bool Query::startsAWord(const QString& name, const QString& word) {
    for (qsizetype at = name.indexOf(word); at >= 0; at = name.indexOf(word, at + 1)) {
        if (at == 0 || !name.at(at - 1).isLetterOrNumber())
            return true;
    }
    return false;
}

Rank Query::nameRank(const Document& doc) const {
    const QString& name = doc.foldedName;
    if (name.startsWith(whole_))
        return Rank::NamePrefix;
    const auto all = [&](auto test) { return std::all_of(words_.begin(), words_.end(), test); };
    if (all([&](const Word& w) { return startsAWord(name, w.folded); }))
        return Rank::NameWords;
    if (all([&](const Word& w) { return name.contains(w.folded); }))
        return Rank::NameSubstring;
    return Rank::Text;
}

std::size_t Query::findInText(const Document& doc, const Word& word) const {
    constexpr std::size_t none = std::string_view::npos;
    if (word.folded.size() < kMinTextWord)
        return none;
    if (doc.folded.isNarrow()) {
        // A word with a character no Windows-1252 byte holds cannot occur in a text that has none.
        if (word.narrow.empty() || !doc.signature.mayContain(word.narrow))
            return none;
        return findIn(doc.folded.narrow, word.narrow);
    }
    if (!doc.signature.mayContain(word.wide))
        return none;
    return findIn(doc.folded.wide, word.wide);
}

int Query::matchedWords(const Document& doc) const {
    int matched = 0;
    for (const Word& w : words_) {
        if (doc.foldedName.contains(w.folded) || findInText(doc, w) != std::string_view::npos)
            ++matched;
    }
    return matched;
}

std::pair<int, int> Query::firstTextMatch(const Document& doc) const {
    std::size_t best = std::string_view::npos;
    int length = 0;
    for (const Word& w : words_) {
        const std::size_t at = findInText(doc, w);
        if (at < best) {
            best = at;
            length = int(w.folded.size());
        }
    }
    return best == std::string_view::npos ? std::pair{-1, 0} : std::pair{int(best), length};
}

} // namespace picker
