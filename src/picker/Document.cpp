#include "picker/Document.h"

#include "picker/DecodeFold.h"
#include "picker/ReadFile.h"

#include "store/Paths.h"
#include "store/TextFile.h"

#include <QStringBuilder>

#include <cstring>

namespace picker {

namespace {

const char* bytesAfter(const std::uint64_t* words, std::size_t count) {
    return reinterpret_cast<const char*>(words + count);
}

} // namespace

QString Document::text() const {
    const char* bytes = bytesAfter(block_.get(), signatureWords_) + bytesOffset_;
    return store::decodeText(QByteArray::fromRawData(bytes, qsizetype(bytesSize_))).text;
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
    return {block_.get(), signatureWords_, signatureShift_};
}

int Document::originalIndex(std::size_t folded) const {
    return rare_ && !rare_->positions.empty() ? rare_->positions[folded] : int(folded);
}

Document::Rare& Document::rare() {
    if (!rare_)
        rare_ = std::make_unique<Rare>();
    return *rare_;
}

void Document::keep(QByteArrayView bytes, std::string_view narrow, SignatureSize signatureSize,
                    const std::uint64_t* signatureWords) {
    // `bytes` may lie in the block this replaces: the new one is filled before the old one goes.
    const std::size_t total = signatureSize.words + (narrow.size() + std::size_t(bytes.size()) + 7) / 8;
    auto block = std::make_unique_for_overwrite<std::uint64_t[]>(std::max<std::size_t>(total, 1));
    if (signatureWords)
        std::memcpy(block.get(), signatureWords, signatureSize.words * sizeof *signatureWords);
    else
        signNarrow(narrow, block.get(), signatureSize);
    char* after = reinterpret_cast<char*>(block.get() + signatureSize.words);
    if (!narrow.empty())
        std::memcpy(after, narrow.data(), narrow.size());
    if (!bytes.isEmpty())
        std::memcpy(after + narrow.size(), bytes.data(), std::size_t(bytes.size()));
    block_ = std::move(block);
    signatureWords_ = signatureSize.words;
    signatureShift_ = signatureSize.shift;
    narrowSize_ = narrow.size();
    bytesOffset_ = narrow.size();
    bytesSize_ = std::size_t(bytes.size());
}

void Document::keepWide(QByteArrayView bytes, std::u16string wide, Signature signature) {
    keep(bytes, {}, {});
    rare().wide = std::move(wide);
    rare().wideSignature = std::move(signature);
}

void Document::keepPositions(std::vector<int> positions) {
    if (!positions.empty())
        rare().positions = std::move(positions);
}

std::optional<Document> readDocument(const QString& storeRoot, const QString& forum,
                                     const store::ForumTextFile& file) {
    return readDocument(FolderReader(storeRoot + forum), storeRoot, forum, file);
}

void Document::keepDecoded(QByteArrayView bytes, DecodedText decoded) {
    if (decoded.folded.isNarrow()) {
        const Signature& signature = decoded.signature;
        keep(bytes, decoded.folded.narrow, {std::uint32_t(signature.words().size()), signature.shift()},
             signature.words().data());
    } else {
        keepWide(bytes, std::move(decoded.folded.wide), std::move(decoded.signature));
    }
    keepPositions(std::move(decoded.folded.positions));
}

std::optional<Document> readDocument(const FolderReader& folder, const QString& storeRoot,
                                     const QString& forum, const store::ForumTextFile& file) {
    Document doc;
    doc.path = storeRoot % forum % store::pathSeparator() % file.fileName; // one allocation
    // One block for the file as the system sizes it: the signature (sized for as many characters as the
    // file has bytes, an upper bound), room for the folded bytes (at most one per byte), then the file's
    // bytes. The file is read into its place, and folded and signed where it lies.
    SignatureSize signatureSize;
    std::size_t room = 0;
    const auto place = [&](std::size_t size) {
        signatureSize = signatureSizeFor(size);
        room = size;
        doc.block_ =
            std::make_unique_for_overwrite<std::uint64_t[]>(signatureSize.words + (2 * size + 1 + 7) / 8);
        return reinterpret_cast<char*>(doc.block_.get() + signatureSize.words) + size;
    };
    const std::optional<FolderReader::Placed> read = folder.readPlaced(file.fileName, place);
    if (!read)
        return std::nullopt;
    doc.modified = read->modified;
    doc.forum = forum;
    doc.speech = file.speech;
    doc.subcat = file.subcat;
    if (read->grew) {
        // Written to since its size was taken: read again, whole, into memory of its own.
        QByteArray bytes;
        const std::optional<qint64> modified = folder.readInto(file.fileName, bytes);
        if (!modified)
            return std::nullopt;
        doc.modified = *modified;
        doc.size = bytes.size();
        doc.keepDecoded(bytes, decodeFolded(bytes));
    } else {
        char* folded = reinterpret_cast<char*>(doc.block_.get() + signatureSize.words);
        const QByteArrayView bytes(folded + room, qsizetype(read->size));
        doc.size = bytes.size();
        FoldOutput out;
        out.bytes = folded;
        if (foldInto(bytes, out)) {
            signNarrow({folded, out.size}, doc.block_.get(), signatureSize);
            doc.signatureWords_ = signatureSize.words;
            doc.signatureShift_ = signatureSize.shift;
            doc.narrowSize_ = out.size;
            doc.bytesOffset_ = room;
            doc.bytesSize_ = read->size;
            doc.keepPositions(std::move(out.positions));
        } else {
            doc.keepDecoded(bytes, decodeThenFold(QByteArray::fromRawData(bytes.data(), bytes.size())));
        }
    }
    SearchName name = searchName(doc.speech, doc.subcat);
    doc.foldedName = std::move(name.folded);
    doc.narrowName = std::move(name.narrow);
    return doc;
}

} // namespace picker
