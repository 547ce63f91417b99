#include "picker/Document.h"

#include "picker/DecodeFold.h"
#include "picker/ReadFile.h"

#include "store/Paths.h"
#include "store/SafeRead.h"
#include "store/TextFile.h"

#include <QStringBuilder>

#include <cstring>

namespace picker {

namespace {

const char* bytesAfter(const std::uint64_t* words, std::size_t count) {
    return reinterpret_cast<const char*>(words + count);
}

} // namespace

QString Document::text(bool* unchanged) const {
    const store::FileRead read = store::readRegularFile(path, store::kTextSizeCap);
    if (unchanged)
        *unchanged = read.ok() && read.size == size && read.modified == modified;
    if (!read.ok())
        return {};
    return store::decodeText(read.bytes).text;
}

QString Document::displayName() const {
    return isSubcat() ? speech + QStringLiteral(" \u203A ") + subcat : speech;
}

std::string_view Document::narrow() const {
    return {bytesAfter(block_.get(), signatureWords_), narrowSize_};
}

std::u16string_view Document::wide() const {
    return rare_ ? std::u16string_view(rare_->wide) : std::u16string_view();
}

SignatureView Document::signature() const {
    if (!isNarrow())
        return rare_->wideSignature.view();
    return {block_.get(), signatureWords_};
}

int Document::originalIndex(std::size_t folded) const {
    return rare_ && !rare_->positions.empty() ? rare_->positions[folded] : int(folded);
}

Document::Rare& Document::rare() {
    if (!rare_)
        rare_ = std::make_unique<Rare>();
    return *rare_;
}

void Document::keep(std::string_view narrow, SignatureSize signatureSize,
                    const std::uint64_t* signatureWords) {
    const std::size_t total = signatureSize.words + (narrow.size() + 7) / 8;
    auto block = std::make_unique_for_overwrite<std::uint64_t[]>(std::max<std::size_t>(total, 1));
    if (signatureWords)
        std::memcpy(block.get(), signatureWords, signatureSize.words * sizeof *signatureWords);
    else
        signNarrow(narrow, block.get(), signatureSize);
    if (!narrow.empty())
        std::memcpy(block.get() + signatureSize.words, narrow.data(), narrow.size());
    block_ = std::move(block);
    signatureWords_ = signatureSize.words;
    narrowSize_ = narrow.size();
}

void Document::keepWide(std::u16string wide, Signature signature) {
    keep({}, {});
    rare().wide = std::move(wide);
    rare().wideSignature = std::move(signature);
}

void Document::keepPositions(std::vector<int> positions) {
    if (!positions.empty())
        rare().positions = std::move(positions);
}

void Document::keepDecoded(DecodedText decoded) {
    if (decoded.folded.isNarrow()) {
        const Signature& signature = decoded.signature;
        keep(decoded.folded.narrow, {std::uint32_t(signature.words().size())}, signature.words().data());
    } else {
        keepWide(std::move(decoded.folded.wide), std::move(decoded.signature));
    }
    keepPositions(std::move(decoded.folded.positions));
}

std::optional<Document> readDocument(const QString& storeRoot, const QString& forum,
                                     const store::ForumTextFile& file) {
    return readDocument(FolderReader(storeRoot + forum), storeRoot, forum, file);
}

std::optional<Document> readDocument(const FolderReader& folder, const QString& storeRoot,
                                     const QString& forum, const store::ForumTextFile& file) {
    ReadScratch scratch;
    return readDocument(folder, storeRoot, forum, file, scratch);
}

std::optional<Document> readDocument(const FolderReader& folder, const QString& storeRoot,
                                     const QString& forum, const store::ForumTextFile& file,
                                     ReadScratch& scratch) {
    const std::optional<qint64> modified = folder.readInto(file.fileName, scratch.bytes);
    if (!modified)
        return std::nullopt;
    Document doc;
    doc.path = storeRoot % forum % store::pathSeparator() % file.fileName; // one allocation
    doc.modified = *modified;
    doc.size = scratch.bytes.size();
    doc.forum = forum;
    doc.speech = file.speech;
    doc.subcat = file.subcat;
    // Folded at most one byte per byte, into the scratch buffer; the block then takes as much as it holds,
    // with a signature sized for its characters.
    const QByteArrayView bytes(scratch.bytes);
    if (scratch.folded.size() < std::size_t(bytes.size()))
        scratch.folded.resize(std::size_t(bytes.size()));
    FoldOutput out;
    out.bytes = scratch.folded.data();
    if (foldInto(bytes, out)) {
        doc.keep({out.bytes, out.size}, signatureSizeFor(out.size));
        doc.keepPositions(std::move(out.positions));
    } else {
        doc.keepDecoded(decodeThenFold(scratch.bytes));
    }
    SearchName name = searchName(doc.speech, doc.subcat);
    doc.foldedName = std::move(name.folded);
    doc.narrowName = std::move(name.narrow);
    return doc;
}

} // namespace picker
