#pragma once

#include "picker/Document.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace picker {

// How well a text's name answers a query, best first.
enum class Rank {
    NamePrefix,    // the whole name starts with the query
    NameWords,     // every query word starts a word of the name
    NameSubstring, // every query word occurs somewhere in the name
    Text,          // some query words occur in the name or the text
};

// A query folded and cut into words, each in the forms the texts are kept in.
class Query {
public:
    explicit Query(const QString& typed);

    bool isEmpty() const { return words_.empty(); }
    std::size_t wordCount() const { return words_.size(); }

    // The name tier of a document, or Rank::Text when its name does not hold the query.
    Rank nameRank(const Document& doc) const;
    // How many query words occur in the document's name or text.
    int matchedWords(const Document& doc) const;
    // The folded position and length of the first query word in the text; position -1 when none occurs.
    std::pair<int, int> firstTextMatch(const Document& doc) const;

    // A word shorter than this is looked for in names only: one letter occurs in nearly every text.
    static constexpr int kMinTextWord = 2;

private:
    struct Word {
        QString folded;
        std::string narrow; // empty when some character has no Windows-1252 byte
        std::u16string wide;
    };
    std::size_t findInText(const Document& doc, const Word& word) const;
    static bool startsAWord(const QString& name, const QString& word);

    QString whole_; // the folded words joined by one space
    std::vector<Word> words_;
};

} // namespace picker
