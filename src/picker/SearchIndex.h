#pragma once

#include "picker/Document.h"
#include "picker/Excerpt.h"
#include "picker/Frecency.h"
#include "picker/Query.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <atomic>
#include <vector>

namespace picker {

struct Result {
    QString forum;
    QString speech;
    QString subcat; // null for a speech's own text
    QString path;
    QString displayName; // "Bienvenue" or "Bienvenue › court"
    Rank rank = Rank::Text;
    int matchedWords = 0;
    qint64 modified = 0;
    QString excerpt;
    int excerptMatchStart = -1; // where the first text match sits in `excerpt`, -1 when none shows
    int excerptMatchLength = 0;
};

// Every text of the store (each forum's speeches and their sub-categories) in memory, folded for
// searching. A plain value: built on any thread, then owned and used by one.
class SearchIndex {
public:
    SearchIndex() = default;
    explicit SearchIndex(QString storeRoot) : root_(std::move(storeRoot)) {}

    // Reads the whole store. A file that cannot be read is left out and counted. When `stop` turns
    // true, the build ends early with what it has read.
    static SearchIndex build(const QString& storeRoot, const std::atomic_bool* stop = nullptr);

    const QString& storeRoot() const { return root_; }
    std::size_t size() const { return docs_.size(); }
    // The files that could not be read, by path.
    const QSet<QString>& unreadable() const { return unreadable_; }

    // Reads one file again (after a save of ours). A path the index does not know lists its forum again,
    // which takes in new speeches and sub-categories and drops removed ones.
    void refreshFile(const QString& path);
    // Lists a forum again: new files are read, changed ones read again, removed ones dropped. False when
    // nothing changed.
    bool refreshForum(const QString& forum);

    // The best `limit` results, best first; `total` receives how many texts matched.
    // Ranks: name prefix, then name words, then name substring, then text matches (more matched words
    // first, then the most recently modified); at equal rank the current forum's texts come first.
    std::vector<Result> search(const QString& query, const QString& currentForum, std::size_t limit,
                               std::size_t* total = nullptr) const;

    // Every text of one speech the index holds (its sub-categories, or its own text), in the order a
    // search gives texts of equal rank; each excerpt shows the text's beginning.
    std::vector<Result> variantsOf(const QString& forum, const QString& speech) const;

    // One query answered a slice at a time, so that a search over a million texts never holds the
    // thread for long: step() scans documents for about the time it is given, results() then gives what
    // search() gives. The index must not change while it runs (start a new one after a change).
    class Search {
    public:
        // `picks`: the user's pick scores by forum (Frecency::scoresAt); at equal match, in the same
        // forum or not, the higher score comes first.
        Search(const SearchIndex& index, const QString& query, const QString& currentForum, std::size_t limit,
               const QHash<QString, Frecency::NameScores>* picks = nullptr);
        // Scans on for about `nanoseconds`; true once every document was looked at.
        bool step(qint64 nanoseconds);
        bool done() const { return next_ >= index_.docs_.size(); }
        std::vector<Result> results(std::size_t* total = nullptr);

    private:
        struct Candidate {
            qint64 modified; // the document's, here so that most comparisons need not reach the document
            std::uint32_t doc;
            int matched;
            Rank rank;
            bool inCurrentForum;
            float picked; // the pick score
        };
        float pickScore(const SearchView& view) const;
        bool better(const Candidate& a, const Candidate& b) const;
        void keepBest();
        void findTypos();
        Excerpt excerptFor(const Document& doc) const;

        const SearchIndex& index_;
        Query query_;
        std::uint32_t current_;
        std::size_t limit_;
        std::size_t next_ = 0;
        std::size_t total_ = 0;
        std::vector<Candidate> found_;
        bool typosLooked_ = false;
        std::vector<const Frecency::NameScores*> picks_; // by the index's forum number; empty: none
    };

private:
    void add(Document doc);
    void indexPaths();
    void forgetPaths();
    void readForum(const QString& forum, const std::atomic_bool* stop);
    // Makes views_ and names_ again from docs_; after every change to docs_.
    void refreshViews();

    QString root_;
    std::vector<Document> docs_;
    std::vector<SearchView> views_; // views_[i] is docs_[i]'s, its name in names_
    // Not a std::string: a short one keeps its bytes inside, and they would move with the index.
    std::vector<char> names_;
    QStringList forums_;                 // as SearchView::forum numbers them
    QHash<QString, std::size_t> byPath_; // filled when first needed
    bool pathsIndexed_ = false;
    QSet<QString> unreadable_;
};

} // namespace picker
