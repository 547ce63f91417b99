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

namespace picker {

class FolderReader;
struct Document;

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
    QString forum;
    QString speech;
    QString subcat; // null for the speech's own text
    QString path;
    qint64 modified = 0;    // milliseconds since the epoch
    qint64 size = 0;        // bytes on disk
    QString foldedName;     // the speech's name, then the sub-category's, folded and blank-separated
    std::string narrowName; // foldedName as Windows-1252 bytes; empty when some character has none

    bool isSubcat() const { return !subcat.isNull(); }
    // As the editor shows it: decoded by the store's codec, "\n" line breaks. The index keeps the file's
    // bytes only, half the size, and decodes the few texts whose excerpts show.
    QString text() const;
    // "Bienvenue", or "Bienvenue › court" for a sub-category.
    QString displayName() const;

    // The text folded for searching (see FoldedText): most texts narrow, as Windows-1252 bytes.
    bool isNarrow() const { return !rare_ || rare_->wide.empty(); }
    std::string_view narrow() const;
    std::u16string_view wide() const;
    SignatureView signature() const;
    // What a search reads of it, the name where the document keeps it.
    SearchView searchView() const {
        return {narrowName, narrow(), signature(), this, modified, 0, isNarrow()};
    }
    // The place in text() of the folded text's character at `folded`.
    int originalIndex(std::size_t folded) const;

private:
    // Reads the file straight into a block of its own, and folds and signs it there.
    friend std::optional<Document> readDocument(const FolderReader& folder, const QString& storeRoot,
                                                const QString& forum, const store::ForumTextFile& file);

    // A file's bytes and what folding made of them. The signature, the folded bytes and the file's bytes
    // of a narrow text share one allocation, in that order: a search reads the first two together, and a
    // build of thousands of texts makes one allocation for each, not three.
    void keep(QByteArrayView bytes, std::string_view narrow, SignatureSize signatureSize,
              const std::uint64_t* signatureWords = nullptr);
    void keepWide(QByteArrayView bytes, std::u16string wide, Signature signature);
    void keepDecoded(QByteArrayView bytes, DecodedText decoded);
    void keepPositions(std::vector<int> positions);

    // What few texts need: positions when folding dropped characters, the folded text when it is wide.
    struct Rare {
        std::vector<int> positions;
        std::u16string wide;
        Signature wideSignature;
    };
    Rare& rare();

    std::unique_ptr<std::uint64_t[]> block_;
    std::uint32_t signatureWords_ = 0;
    int signatureShift_ = 64;
    std::size_t narrowSize_ = 0;
    std::size_t bytesOffset_ = 0; // from the folded bytes' start
    std::size_t bytesSize_ = 0;
    std::unique_ptr<Rare> rare_;
};

// Reads one text file of the store and prepares it for searching; nothing when it cannot be read.
std::optional<Document> readDocument(const QString& storeRoot, const QString& forum,
                                     const store::ForumTextFile& file);
// The same for one of many files of the forum that `folder` reads.
std::optional<Document> readDocument(const FolderReader& folder, const QString& storeRoot,
                                     const QString& forum, const store::ForumTextFile& file);

} // namespace picker
