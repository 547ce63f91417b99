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
    const char* bytes = bytesAfter(block_.get(), signatureWords_) + narrowSize_;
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
    signatureWords_ = signatureSize.words;
    signatureShift_ = signatureSize.shift;
    narrowSize_ = narrow.size();
    bytesSize_ = std::size_t(bytes.size());
    const std::size_t total = signatureWords_ + (narrowSize_ + bytesSize_ + 7) / 8;
    block_ = std::make_unique_for_overwrite<std::uint64_t[]>(std::max<std::size_t>(total, 1));
    if (signatureWords)
        std::memcpy(block_.get(), signatureWords, signatureWords_ * sizeof *signatureWords);
    else
        signNarrow(narrow, block_.get(), signatureSize);
    char* after = reinterpret_cast<char*>(block_.get() + signatureWords_);
    if (narrowSize_)
        std::memcpy(after, narrow.data(), narrowSize_);
    if (bytesSize_)
        std::memcpy(after + narrowSize_, bytes.data(), bytesSize_);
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

std::optional<Document> readDocument(const FolderReader& folder, const QString& storeRoot, const QString& forum,
                                     const store::ForumTextFile& file) {
    // Kept from one file to the next: the index reads thousands of them on one thread.
    thread_local QByteArray bytes;
    thread_local FoldBuffer fold;
    Document doc;
    doc.path = storeRoot % forum % store::pathSeparator() % file.fileName; // one allocation
    const std::optional<qint64> modified = folder.readInto(file.fileName, bytes);
    if (!modified)
        return std::nullopt;
    doc.modified = *modified;
    doc.size = bytes.size();
    doc.forum = forum;
    doc.speech = file.speech;
    doc.subcat = file.subcat;
    if (foldInto(bytes, fold)) {
        const std::string_view narrow(fold.narrow.data(), fold.size);
        doc.keep(bytes, narrow, signatureSizeFor(narrow.size()));
        doc.keepPositions(fold.positions);
    } else {
        DecodedText decoded = decodeThenFold(bytes);
        if (decoded.folded.isNarrow()) {
            const Signature& signature = decoded.signature;
            doc.keep(bytes, decoded.folded.narrow,
                     {std::uint32_t(signature.words().size()), signature.shift()}, signature.words().data());
        } else {
            doc.keepWide(bytes, std::move(decoded.folded.wide), std::move(decoded.signature));
        }
        doc.keepPositions(std::move(decoded.folded.positions));
    }
    // A rare large file does not keep its size of buffers for the rest of the thread's life.
    constexpr qsizetype kKeptBuffer = 1 << 20;
    if (bytes.capacity() > kKeptBuffer)
        bytes = QByteArray();
    if (fold.narrow.size() > std::size_t(kKeptBuffer))
        fold = FoldBuffer();
    SearchName name = searchName(doc.speech, doc.subcat);
    doc.foldedName = std::move(name.folded);
    doc.narrowName = std::move(name.narrow);
    return doc;
}

} // namespace picker
