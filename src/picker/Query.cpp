/*
 * Cuts a typed query into folded words and tests them against the names and texts of documents.
 * matchName() ranks the name and returns a bit mask of the words found there; matchedWords() takes
 * that mask, so that only the remaining words are searched in the text. Names without a byte form
 * go through matchWideName(), which applies the same tiers to UTF-16. matchesNameWithTypos() is a
 * separate, looser test of the name. The prefetch calls change no result, but they read the first
 * word and so need a query that is not empty.
 */
#include "picker/Query.h"

#include "picker/FindText.h"

#include "markup/Windows1252.h"

#include <algorithm>
#include <array>

namespace picker {

Query::Query(const QString& typed) {
    // Input of blanks alone gives no words; "  Règles  DU " gives "regles" and "du".
    const QStringList parts = foldedString(typed).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& folded : parts)
        words_.push_back(Word{folded, narrowBytes(folded), folded.toStdU16String()});
    QStringList folded;
    for (const Word& w : words_)
        folded.append(w.folded);
    whole_ = folded.join(QLatin1Char(' '));
    wholeNarrow_ = narrowBytes(whole_);
}

namespace {

// Whether a Windows-1252 byte of a folded name is a letter or a digit, as QChar::isLetterOrNumber says
// of the character it stands for.
const std::array<bool, 256>& wordBytes() {
    // Built once, at the first call. Lookups cast to unsigned char first, since a plain char above
    // 127 may be negative and would index outside the table.
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (std::size_t b = 0; b < t.size(); ++b)
            t[b] = QChar(markup::cp1252::CharOf(static_cast<unsigned char>(b))).isLetterOrNumber();
        return t;
    }();
    return table;
}

} // namespace

namespace {

// Whether `a` and `b` differ by at most one edit: a letter added, dropped or changed, or two neighbours
// swapped.
bool withinOneEdit(std::string_view a, std::string_view b) {
    // With the shorter string in `a`, a length difference can only be one extra letter in `b`.
    if (a.size() > b.size())
        std::swap(a, b);
    if (b.size() - a.size() > 1)
        return false;
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    // What is left of `b` is at most one letter, which is the one edit allowed.
    if (i == a.size())
        return true;
    if (a.size() == b.size()) {
        // "form" and "from" part at index 1: "o" and "r" stand crosswise and the rest, "m", is
        // equal.
        const bool swapped =
            i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2);
        return swapped || a.substr(i + 1) == b.substr(i + 1);
    }
    // Skips the extra letter of `b`: "rgles" and "regles" part at index 1, and "gles" equals
    // "gles".
    return a.substr(i) == b.substr(i + 1);
}

} // namespace

// A word with a character that has no byte has an empty narrow form, so its length does not count
// here.
bool Query::allowsTypos() const {
    return std::any_of(words_.begin(), words_.end(),
                       [](const Word& w) { return w.narrow.size() >= kMinTypoWord; });
}

bool Query::matchesNameWithTypos(const SearchView& doc) const {
    const std::string_view name = doc.name;
    if (name.empty())
        return false;
    const auto& letters = wordBytes();
    const auto wordMatches = [&](const std::string& word) {
        if (word.empty())
            return false;
        // Short words, and words the name holds as typed, are settled by plain search; only the
        // others pay for the edit comparison.
        if (word.size() < kMinTypoWord || name.find(word) != std::string_view::npos)
            return name.find(word) != std::string_view::npos;
        // Each word of the name, its beginning as long as the query word, one shorter or one longer.
        for (std::size_t at = 0; at < name.size();) {
            std::size_t end = at;
            while (end < name.size() && letters[static_cast<unsigned char>(name[end])])
                ++end;
            const std::string_view part = name.substr(at, end - at);
            // Comparing beginnings lets an unfinished word match too. For "reglment" against
            // "reglement" the lengths 7 and 8 fail, and 9 succeeds with one letter added.
            for (std::size_t length = word.size() - 1; length <= word.size() + 1; ++length) {
                if (length <= part.size() && withinOneEdit(word, part.substr(0, length)))
                    return true;
            }
            at = end + 1;
        }
        return false;
    };
    return std::all_of(words_.begin(), words_.end(), [&](const Word& w) { return wordMatches(w.narrow); });
}

bool Query::startsAWord(const QString& name, const QString& word) {
    // An occurrence inside a word does not end the search: "art" in "smart art" fails at 2 and
    // succeeds at 6.
    for (qsizetype at = name.indexOf(word); at >= 0; at = name.indexOf(word, at + 1)) {
        if (at == 0 || !name.at(at - 1).isLetterOrNumber())
            return true;
    }
    return false;
}

bool Query::startsAWord(std::string_view name, std::string_view word) {
    const auto& letters = wordBytes();
    for (std::size_t at = name.find(word); at != std::string_view::npos; at = name.find(word, at + 1)) {
        if (at == 0 || !letters[static_cast<unsigned char>(name[at - 1])])
            return true;
    }
    return false;
}

Query::NameMatch Query::matchName(const SearchView& doc) const {
    // Most names and queries have Windows-1252 bytes for all their characters: compared as bytes, each
    // word looked for once.
    const std::string_view name = doc.name;
    if (name.empty())
        return matchWideName(*doc.doc);
    // Three words give binary 111. Shifting a 64-bit value by 64 is undefined, hence the separate
    // case for 64 words or more.
    const std::uint64_t all =
        words_.size() >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << words_.size()) - 1;
    // A name that starts with the whole query holds each of its words, so all bits are set without
    // a search.
    if (!wholeNarrow_.empty() && name.starts_with(wholeNarrow_))
        return {Rank::NamePrefix, all};
    std::uint64_t found = 0;
    bool inName = true;
    bool startWords = true;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const std::string& word = words_[i].narrow;
        // A word with a character that has no byte is in no name made only of such bytes.
        if (word.empty() || name.find(word) == std::string_view::npos) {
            // The loop goes on after a miss, because matchedWords() needs the bits of the words
            // that are found. "re du" in "regles du forum" ends as NameWords with both bits set.
            inName = startWords = false;
            continue;
        }
        // Words past the 64th have no bit; matchedWords() looks them up in the name itself.
        if (i < 64)
            found |= std::uint64_t(1) << i;
        if (startWords && !startsAWord(name, word))
            startWords = false;
    }
    if (startWords)
        return {Rank::NameWords, found};
    return {inName ? Rank::NameSubstring : Rank::Text, found};
}

Query::NameMatch Query::matchWideName(const Document& doc) const {
    const QString name = doc.foldedName();
    std::uint64_t found = 0;
    // The bits are gathered before the tier is chosen, so each return below hands on the same
    // mask.
    for (std::size_t i = 0; i < words_.size() && i < 64; ++i)
        if (name.contains(words_[i].folded))
            found |= std::uint64_t(1) << i;
    if (name.startsWith(whole_))
        return {Rank::NamePrefix, found};
    const auto all = [&](auto test) { return std::all_of(words_.begin(), words_.end(), test); };
    if (all([&](const Word& w) { return startsAWord(name, w.folded); }))
        return {Rank::NameWords, found};
    if (all([&](const Word& w) { return name.contains(w.folded); }))
        return {Rank::NameSubstring, found};
    return {Rank::Text, found};
}

std::size_t Query::findInText(const SearchView& doc, const Word& word) const {
    constexpr std::size_t none = std::string_view::npos;
    if (word.folded.size() < kMinTextWord)
        return none;
    // The signature can only rule a word out; when it lets one through, the search still decides.
    // The position returned counts in the folded text, not in the original.
    if (doc.narrow) {
        // A word with a character no Windows-1252 byte holds cannot occur in a text that has none.
        if (word.narrow.empty() || !doc.signature.mayContain(word.narrow))
            return none;
        return findIn(doc.text, word.narrow);
    }
    if (!doc.signature.mayContain(word.wide))
        return none;
    return findIn(doc.doc->wide(), word.wide);
}

void Query::prefetch(const SearchView& doc) const {
    __builtin_prefetch(doc.name.data());
    const Word& first = words_.front();
    if (doc.narrow && int(first.narrow.size()) >= kMinTextWord)
        doc.signature.prefetch(first.narrow);
}

void Query::prefetchText(const SearchView& doc) const {
    const Word& first = words_.front();
    // This reads the signature, so it pays to call prefetch() for the same document some time
    // before.
    if (!doc.narrow || int(first.narrow.size()) < kMinTextWord || !doc.signature.mayContain(first.narrow))
        return;
    // A word found at all is found, most often, within the text's first few hundred bytes.
    const std::string_view text = doc.text;
    for (std::size_t at = 0; at < text.size() && at < kTextPrefetch; at += 64)
        __builtin_prefetch(text.data() + at);
}

// `wordsInName` must come from matchName() for this same document and query, or words are counted
// wrongly.
int Query::matchedWords(const SearchView& doc, std::uint64_t wordsInName) const {
    int matched = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const Word& w = words_[i];
        const bool inName = i < 64 ? (wordsInName >> i & 1) != 0 : doc.doc->foldedName().contains(w.folded);
        if (inName || findInText(doc, w) != std::string_view::npos)
            ++matched;
    }
    return matched;
}

std::pair<int, int> Query::firstTextMatch(const SearchView& doc) const {
    std::size_t best = std::string_view::npos;
    int length = 0;
    for (const Word& w : words_) {
        const std::size_t at = findInText(doc, w);
        // npos is the largest value, so a miss cannot win. At equal positions the earlier query
        // word stays: "re regles" on a text starting with "regles" gives position 0, length 2.
        if (at < best) {
            best = at;
            length = int(w.folded.size());
        }
    }
    return best == std::string_view::npos ? std::pair{-1, 0} : std::pair{int(best), length};
}

} // namespace picker
