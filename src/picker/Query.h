#pragma once

#include "picker/Document.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace picker {

// How well a text's name answers a query, best first.
enum class Rank {
    NamePrefix,    // the whole name starts with the query
    NameWords,     // every query word starts a word of the name
    NameSubstring, // every query word occurs somewhere in the name
    Text,          // some query words occur in the name or the text
    Typo,          // every query word is in the name, the long ones maybe with one typo
};

// A query folded and cut into words, each in the forms the texts are kept in.
class Query {
public:
    explicit Query(const QString& typed);

    bool isEmpty() const { return words_.empty(); }
    std::size_t wordCount() const { return words_.size(); }

    // How a document's name answers the query: its tier (Rank::Text when the name does not hold the
    // query), and which of the first 64 words it holds, bit i for word i.
    struct NameMatch {
        Rank rank;
        std::uint64_t wordsInName;
    };
    NameMatch matchName(const SearchView& doc) const;
    // Asks the processor to fetch what matchName and matchedWords read first of `doc`, some documents
    // ahead: the scan over every document waits on memory more than it computes.
    void prefetch(const SearchView& doc) const;
    // Then, once those have come, the beginning of its text when the signature lets the first word through.
    void prefetchText(const SearchView& doc) const;
    // How many query words occur in the document's name or text, given what matchName found.
    int matchedWords(const SearchView& doc, std::uint64_t wordsInName) const;
    // Whether every query word starts a word of the name (or occurs in it), words of kMinTypoWord
    // characters or more with one letter added, dropped, changed or two swapped allowed. Names with
    // characters beyond Windows-1252 are not looked at.
    bool matchesNameWithTypos(const SearchView& doc) const;
    bool allowsTypos() const;
    static constexpr std::size_t kMinTypoWord = 4;

    // The folded position and length of the first query word in the text; position -1 when none occurs.
    std::pair<int, int> firstTextMatch(const SearchView& doc) const;

    // A word shorter than this is looked for in names only: one letter occurs in nearly every text.
    static constexpr int kMinTextWord = 2;
    static constexpr std::size_t kTextPrefetch = 384;

private:
    struct Word {
        QString folded;
        std::string narrow; // empty when some character has no Windows-1252 byte
        std::u16string wide;
    };
    std::size_t findInText(const SearchView& doc, const Word& word) const;
    static bool startsAWord(const QString& name, const QString& word);
    static bool startsAWord(std::string_view name, std::string_view word);
    NameMatch matchWideName(const Document& doc) const;

    QString whole_;           // the folded words joined by one space
    std::string wholeNarrow_; // empty when some character has no Windows-1252 byte
    std::vector<Word> words_;
};

} // namespace picker
