#include "picker/SearchIndex.h"

#include "picker/Excerpt.h"
#include "picker/ReadFile.h"

#include "store/Paths.h"
#include "store/Scan.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace picker {

void SearchIndex::add(Document doc) {
    if (pathsIndexed_)
        byPath_.insert(doc.path(), docs_.size());
    docs_.push_back(std::move(doc));
}

// The table of paths serves only refreshFile: a build leaves it to the first refresh.
void SearchIndex::indexPaths() {
    if (pathsIndexed_)
        return;
    byPath_.reserve(qsizetype(docs_.size()));
    for (std::size_t i = 0; i < docs_.size(); ++i)
        byPath_.insert(docs_[i].path(), i);
    pathsIndexed_ = true;
}

void SearchIndex::forgetPaths() {
    byPath_.clear();
    pathsIndexed_ = false;
}

void SearchIndex::readForum(const QString& forum, const std::atomic_bool* stop) {
    const FolderReader folder(root_ + forum);
    ReadScratch scratch;
    for (const store::ForumTextFile& file : store::ListForumTexts(root_, forum)) {
        if (stop && stop->load(std::memory_order_relaxed))
            return;
        if (auto doc = readDocument(folder, root_, forum, file, scratch))
            add(std::move(*doc));
        else
            unreadable_.insert(root_ + forum + store::pathSeparator() + file.fileName);
    }
}

void SearchIndex::refreshViews() {
    std::size_t total = 0;
    for (const Document& doc : docs_)
        total += doc.narrowName().size();
    names_.clear();
    names_.reserve(total); // the views point into it: it must not move while they are made
    views_.clear();
    views_.reserve(docs_.size());
    forums_.clear();
    QHash<QString, std::uint32_t> numbers;
    for (const Document& doc : docs_) {
        SearchView view = doc.searchView();
        const auto known = numbers.constFind(doc.forum);
        if (known != numbers.constEnd()) {
            view.forum = *known;
        } else {
            view.forum = std::uint32_t(forums_.size());
            numbers.insert(doc.forum, view.forum);
            forums_.append(doc.forum);
        }
        const std::size_t at = names_.size();
        const std::string_view name = doc.narrowName();
        names_.insert(names_.end(), name.begin(), name.end());
        view.name = std::string_view(names_.data() + at, name.size());
        views_.push_back(view);
    }
}

SearchIndex SearchIndex::build(const QString& storeRoot, const std::atomic_bool* stop) {
    // One thread: a second one made the build slower on a busy two-core machine, and the desktop's own
    // work shares those cores.
    SearchIndex index(storeRoot);
    for (const QString& forum : store::ListForumFolders(storeRoot)) {
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        index.readForum(forum, stop);
    }
    // The documents came one at a time: the room the vector kept for more would stay empty.
    index.docs_.shrink_to_fit();
    index.refreshViews();
    return index;
}

void SearchIndex::refreshFile(const QString& given) {
    // A caller may join the names with "/" on Windows; the index names files as the store does.
    QString path = given;
    if (path.startsWith(root_))
        path = root_ + QDir::toNativeSeparators(path.mid(root_.size()));
    indexPaths();
    const auto known = byPath_.constFind(path);
    if (known == byPath_.constEnd()) {
        if (!path.startsWith(root_))
            return;
        const QString inStore = path.mid(root_.size());
        const qsizetype sep = inStore.indexOf(store::pathSeparator());
        if (sep > 0)
            refreshForum(inStore.left(sep));
        return;
    }
    Document& doc = docs_[*known];
    const store::ForumTextFile file{doc.speech(), doc.subcat(), doc.fileName()};
    if (auto fresh = readDocument(root_, doc.forum, file)) {
        doc = std::move(*fresh);
        unreadable_.remove(path);
        // Same speech, same name and forum: only what came from the file changes in its view.
        SearchView& view = views_[*known];
        SearchView updated = doc.searchView();
        updated.name = view.name;
        updated.forum = view.forum;
        view = updated;
        return;
    }
    unreadable_.insert(path);
    docs_.erase(docs_.begin() + qsizetype(*known));
    forgetPaths();
    refreshViews();
}

namespace {

// Takes out of `unreadable` the paths inside `folder`.
QSet<QString> takeUnreadableIn(QSet<QString>& unreadable, const QString& folder) {
    QSet<QString> taken;
    for (auto it = unreadable.begin(); it != unreadable.end();) {
        if (it->startsWith(folder)) {
            taken.insert(*it);
            it = unreadable.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

// A document whose file has the size and time it had when read is kept; otherwise it is read again
// (`changed` then). False when it can no longer be read.
template <typename Read> bool keepOrReread(Document& doc, Read read, bool& changed) {
    const std::optional<FileStamp> stamp = stampOfFile(doc.path());
    if (stamp && stamp->size == doc.size && stamp->modified == doc.modified)
        return true;
    changed = true;
    std::optional<Document> fresh = read();
    if (!fresh)
        return false;
    doc = std::move(*fresh);
    return true;
}

// Moves the documents to keep (those of other forums, and this forum's listed ones) to the front, in
// their order; returns how many they are.
std::size_t keepListed(std::vector<Document>& docs, const QString& forum, const std::vector<bool>& listed) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < docs.size(); ++i) {
        if (docs[i].forum == forum && !listed[i])
            continue;
        if (kept != i)
            docs[kept] = std::move(docs[i]);
        ++kept;
    }
    return kept;
}

} // namespace

bool SearchIndex::refreshForum(const QString& forum) {
    // Only this forum's documents are looked at: the others stay where they are, and so does every
    // document whose file has the size and time it had when read. The order of the documents does not
    // matter to a search, whose ranking ends on the path.
    const QString folder = root_ + forum + store::pathSeparator();
    QHash<QString, std::size_t> mine;
    for (std::size_t i = 0; i < docs_.size(); ++i) {
        if (docs_[i].forum == forum)
            mine.insert(docs_[i].path(), i);
    }
    // The files that could not be read are tried again; one that still cannot is no change.
    QSet<QString> unreadableBefore = takeUnreadableIn(unreadable_, folder);
    bool changed = false;
    const auto stillUnreadable = [&](const QString& path) {
        unreadable_.insert(path);
        if (!unreadableBefore.remove(path))
            changed = true;
    };
    std::vector<bool> listed(docs_.size(), false);
    std::vector<Document> added;
    const FolderReader reader(root_ + forum);
    ReadScratch scratch;
    for (const store::ForumTextFile& file : store::ListForumTexts(root_, forum)) {
        const QString path = folder + file.fileName;
        const auto old = mine.constFind(path);
        if (old != mine.constEnd() && docs_[*old].isNamed(file.speech, file.subcat)) {
            if (keepOrReread(
                    docs_[*old], [&] { return readDocument(reader, root_, forum, file, scratch); }, changed))
                listed[*old] = true;
            else
                stillUnreadable(path);
            continue;
        }
        if (auto doc = readDocument(reader, root_, forum, file, scratch))
            added.push_back(std::move(*doc));
        else
            stillUnreadable(path);
    }
    if (!unreadableBefore.isEmpty())
        changed = true; // gone from the folder, or readable now
    // This forum's documents that the listing no longer names, or that could not be read again, go.
    const std::size_t kept = keepListed(docs_, forum, listed);
    if (kept != docs_.size() || !added.empty()) {
        changed = true;
        docs_.resize(kept);
        forgetPaths();
        for (Document& doc : added)
            docs_.push_back(std::move(doc));
    }
    if (changed)
        refreshViews();
    return changed;
}

SearchIndex::Search::Search(const SearchIndex& index, const QString& query, const QString& currentForum,
                            std::size_t limit, const QHash<QString, Frecency::NameScores>* picks)
    : index_(index), query_(query),
      current_(std::uint32_t(index.forums_.indexOf(currentForum))), // none: no number
      limit_(limit) {
    if (query_.isEmpty())
        next_ = index_.docs_.size();
    if (!picks || picks->isEmpty())
        return;
    picks_.resize(std::size_t(index_.forums_.size()), nullptr);
    for (qsizetype f = 0; f < index_.forums_.size(); ++f) {
        const auto it = picks->constFind(index_.forums_.at(f));
        if (it != picks->constEnd())
            picks_[std::size_t(f)] = &*it;
    }
}

float SearchIndex::Search::pickScore(const SearchView& view) const {
    const Frecency::NameScores* scores = view.forum < picks_.size() ? picks_[view.forum] : nullptr;
    if (!scores)
        return 0.0F;
    const auto it =
        view.name.empty() ? scores->find(view.doc->foldedName().toStdString()) : scores->find(view.name);
    return it == scores->end() ? 0.0F : it->second;
}

bool SearchIndex::Search::step(qint64 nanoseconds) {
    // The scan waits on memory more than it computes: what it reads of each document is asked for ahead,
    // in two steps: its name and signature, then, once these are at hand, the beginning of its text when
    // the signature lets the first word through.
    constexpr std::size_t ahead = 8;
    constexpr std::size_t slice = 4096; // documents between two looks at the clock
    const std::size_t count = index_.docs_.size();
    QElapsedTimer clock;
    clock.start();
    while (next_ < count) {
        const std::size_t end = std::min(count, next_ + slice);
        for (std::size_t i = next_; i < end; ++i) {
            if (i + 2 * ahead < count)
                query_.prefetch(index_.views_[i + 2 * ahead]);
            if (i + ahead < count)
                query_.prefetchText(index_.views_[i + ahead]);
            const SearchView& view = index_.views_[i];
            const Query::NameMatch name = query_.matchName(view);
            const int matched = name.rank == Rank::Text ? query_.matchedWords(view, name.wordsInName)
                                                        : int(query_.wordCount());
            if (matched == 0)
                continue;
            found_.push_back({view.modified, std::uint32_t(i), matched, name.rank, view.forum == current_,
                              picks_.empty() ? 0.0F : pickScore(view)});
        }
        next_ = end;
        keepBest();
        if (clock.nsecsElapsed() >= nanoseconds)
            break;
    }
    return done();
}

bool SearchIndex::Search::better(const Candidate& a, const Candidate& b) const {
    if (a.rank != b.rank)
        return a.rank < b.rank;
    if (a.matched != b.matched)
        return a.matched > b.matched;
    if (a.inCurrentForum != b.inCurrentForum)
        return a.inCurrentForum;
    if (a.picked != b.picked)
        return a.picked > b.picked;
    if (a.rank == Rank::Text && a.modified != b.modified)
        return a.modified > b.modified;
    const Document& x = index_.docs_[a.doc];
    const Document& y = index_.docs_[b.doc];
    if (Document::foldedNameLess(x, y))
        return true;
    if (Document::foldedNameLess(y, x))
        return false;
    return Document::pathLess(x, y);
}

// Only the best `limit` candidates can be shown: the others go once there are many, so that neither the
// memory nor the final sort grows with the number of matches.
void SearchIndex::Search::keepBest() {
    const auto order = [this](const Candidate& a, const Candidate& b) { return better(a, b); };
    if (found_.size() <= 4 * limit_ + 4096)
        return;
    total_ += found_.size() - limit_;
    std::nth_element(found_.begin(), found_.begin() + qsizetype(limit_), found_.end(), order);
    found_.resize(limit_);
}

// The shown text is read again from its file. One changed since it was indexed shows its beginning,
// since the match's place in it is no longer known; one that cannot be read shows no excerpt.
Excerpt SearchIndex::Search::excerptFor(const Document& doc) const {
    bool unchanged = false;
    const QString text = doc.text(&unchanged);
    const auto [at, length] = query_.firstTextMatch(doc.searchView());
    if (!unchanged || at < 0)
        return excerptOf(text, -1, 0);
    const int start = doc.originalIndex(std::size_t(at));
    return excerptOf(text, start, doc.originalIndex(std::size_t(at + length - 1)) + 1 - start);
}

// Too few texts found as typed: names that hold the query with a typo in a long word come after them.
void SearchIndex::Search::findTypos() {
    constexpr std::size_t kFewResults = 5;
    if (total_ + found_.size() >= kFewResults || !query_.allowsTypos())
        return;
    const auto already = [this](std::uint32_t doc) {
        return std::any_of(found_.begin(), found_.end(), [doc](const Candidate& c) { return c.doc == doc; });
    };
    for (std::size_t i = 0; i < index_.views_.size(); ++i) {
        const SearchView& view = index_.views_[i];
        if (!query_.matchesNameWithTypos(view) || already(std::uint32_t(i)))
            continue;
        found_.push_back({view.modified, std::uint32_t(i), int(query_.wordCount()), Rank::Typo,
                          view.forum == current_, picks_.empty() ? 0.0F : pickScore(view)});
    }
}

std::vector<Result> SearchIndex::Search::results(std::size_t* total) {
    while (!done())
        step(std::numeric_limits<qint64>::max());
    if (!typosLooked_) {
        typosLooked_ = true;
        findTypos();
    }
    if (total)
        *total = total_ + found_.size();
    const auto order = [this](const Candidate& a, const Candidate& b) { return better(a, b); };
    const std::size_t shown = std::min(limit_, found_.size());
    std::partial_sort(found_.begin(), found_.begin() + qsizetype(shown), found_.end(), order);

    std::vector<Result> results;
    results.reserve(shown);
    for (std::size_t k = 0; k < shown; ++k) {
        const Document& doc = index_.docs_[found_[k].doc];
        const Excerpt excerpt = excerptFor(doc);
        results.push_back({doc.forum, doc.speech(), doc.subcat(), doc.path(), doc.displayName(),
                           found_[k].rank, found_[k].matched, doc.modified, excerpt.text, excerpt.matchStart,
                           excerpt.matchLength});
    }
    return results;
}

std::vector<Result> SearchIndex::variantsOf(const QString& forum, const QString& speech) const {
    std::vector<const Document*> found;
    for (const Document& doc : docs_) {
        if (doc.forum == forum && doc.speech() == speech)
            found.push_back(&doc);
    }
    std::sort(found.begin(), found.end(), [](const Document* a, const Document* b) {
        if (Document::foldedNameLess(*a, *b) || Document::foldedNameLess(*b, *a))
            return Document::foldedNameLess(*a, *b);
        return Document::pathLess(*a, *b);
    });
    std::vector<Result> results;
    results.reserve(found.size());
    for (const Document* doc : found) {
        const Excerpt excerpt = excerptOf(doc->text(), -1, 0);
        results.push_back({doc->forum, doc->speech(), doc->subcat(), doc->path(), doc->displayName(),
                           Rank::NamePrefix, 0, doc->modified, excerpt.text, excerpt.matchStart,
                           excerpt.matchLength});
    }
    return results;
}

std::vector<Result> SearchIndex::search(const QString& typed, const QString& currentForum, std::size_t limit,
                                        std::size_t* total) const {
    return Search(*this, typed, currentForum, limit).results(total);
}

} // namespace picker
