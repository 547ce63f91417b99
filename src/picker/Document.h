#pragma once

#include "picker/DecodeFold.h"
#include "picker/Folding.h"
#include "picker/Signature.h"

#include "store/ForumTexts.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace picker {

class FolderReader;
struct Document;

// Buffers that a build reads and folds every file through, so that thousands of texts make no
// allocation each beyond the block they keep.
struct ReadScratch {
    QByteArray bytes;
    std::vector<char> folded;
    QString forum;  // the last forum read through it
    QString folder; // and its folder path, which its documents share
};

// What a search reads of a document for every query. The index keeps these side by side for all its
// documents, their names in one buffer: a query over every text reads a few bytes of each, and reads
// them from few places.
struct SearchView {
    std::string_view name; // the document's narrowName
    std::string_view text; // its narrow folded text; empty when the text is wide
    SignatureView signature;
    const Document* doc = nullptr; // for what few documents need beyond these (wide names and texts)
    qint64 modified = 0;
    std::uint32_t forum = 0; // which of the index's forums, as it numbers them
    bool narrow = true;
};

// One text of the store as the index holds it: a speech's own text or one of its sub-categories.
struct Document {
    QString forum;       // shared by the documents of the forum
    qint64 modified = 0; // milliseconds since the epoch
    qint64 size = 0;     // bytes on disk

    // The names, kept as bytes in one small block (decoded when asked for).
    QString speech() const;
    QString subcat() const; // null for the speech's own text
    QString fileName() const;
    QString path() const { return folder_ + fileName(); }
    // The speech's name, then the sub-category's, folded and blank-separated.
    QString foldedName() const;
    // foldedName() as Windows-1252 bytes; empty when some character has none.
    std::string_view narrowName() const;
    // In the order of foldedName() and of path() (by UTF-16 units), mostly without making them.
    static bool foldedNameLess(const Document& a, const Document& b);
    static bool pathLess(const Document& a, const Document& b);
    bool isSubcat() const;
    bool isNamed(const QString& speech, const QString& subcat) const;

    // As the editor shows it, read again from the file through the store's safe reader (the index keeps
    // only the folded text; the few texts whose excerpts show are read again): decoded by the store's
    // codec, "\n" line breaks. Null when it cannot be read; `unchanged` tells whether the file still has
    // the size and time it had when indexed, so that the folded text's places hold in it.
    QString text(bool* unchanged = nullptr) const;
    // "Bienvenue", or "Bienvenue › court" for a sub-category.
    QString displayName() const;

    // The text folded for searching (see FoldedText): most texts narrow, as Windows-1252 bytes.
    bool isNarrow() const { return !rare_ || rare_->wide.empty(); }
    std::string_view narrow() const;
    std::u16string_view wide() const;
    SignatureView signature() const;
    // What a search reads of it, the name where the document keeps it.
    SearchView searchView() const {
        return {narrowName(), narrow(), signature(), this, modified, 0, isNarrow()};
    }
    // The place in text() of the folded text's character at `folded`.
    int originalIndex(std::size_t folded) const;

private:
    // Reads the file through the scratch buffers, then keeps its folded text in a block of its own.
    friend std::optional<Document> readDocument(const FolderReader& folder, const QString& storeRoot,
                                                const QString& forum, const store::ForumTextFile& file,
                                                ReadScratch& scratch);

    // What folding made of a file. The signature and the folded bytes of a narrow text share one
    // allocation, in that order: a search reads them together, and a build of thousands of texts makes
    // one allocation for each, not two.
    void keep(std::string_view narrow, SignatureSize signatureSize,
              const std::uint64_t* signatureWords = nullptr);
    void keepWide(std::u16string wide, Signature signature);
    void keepDecoded(DecodedText decoded);
    void keepPositions(std::vector<int> positions);
    void keepNames(const store::ForumTextFile& file, const SearchName& name);
    std::string_view part(int which) const;

    // What few texts need: positions when folding dropped characters, the folded text when it is wide,
    // the folded name when it is.
    struct Rare {
        std::vector<int> positions;
        std::u16string wide;
        Signature wideSignature;
        QString wideName;
        // The names, when some cannot go into bytes and back unchanged (a lone surrogate, a name too long).
        bool namesHere = false;
        QString speech;
        QString subcat;
        QString fileName;
        std::string narrowName;
    };
    Rare& rare();

    QString folder_; // the forum's folder and a separator, shared by its documents
    // The lengths of the speech, the sub-category (kNoSubcat when there is none), the file name (UTF-8)
    // and the narrow name, then their bytes one after the other.
    std::unique_ptr<char[]> names_;
    std::unique_ptr<std::uint64_t[]> block_;
    std::uint32_t signatureWords_ = 0;
    std::size_t narrowSize_ = 0;
    std::unique_ptr<Rare> rare_;
};

// Reads one text file of the store and prepares it for searching; nothing when it cannot be read.
std::optional<Document> readDocument(const QString& storeRoot, const QString& forum,
                                     const store::ForumTextFile& file);
// The same for one of many files of the forum that `folder` reads.
std::optional<Document> readDocument(const FolderReader& folder, const QString& storeRoot,
                                     const QString& forum, const store::ForumTextFile& file);
std::optional<Document> readDocument(const FolderReader& folder, const QString& storeRoot,
                                     const QString& forum, const store::ForumTextFile& file,
                                     ReadScratch& scratch);

} // namespace picker
