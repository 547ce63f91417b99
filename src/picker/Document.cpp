/*
 * Builds and serves the searchable form of one text file. readDocument reads the bytes into a
 * scratch buffer, folds them in one pass or, failing that, in two steps, and copies the result
 * into a block the document owns; the names then go into a second block. The accessors decode from
 * these blocks on demand and turn to rare_ for what the blocks cannot hold. The unfolded text is
 * not kept: text() reads the file again and compares its size and time with those recorded here.
 */
#include "picker/Document.h"

#include "picker/DecodeFold.h"
#include "picker/ReadFile.h"

#include "store/Paths.h"
#include "store/SafeRead.h"
#include "store/TextFile.h"
#include "store/Windows1252.h"

#include "markup/Windows1252.h"

#include <QStringBuilder>

#include <cstring>

namespace picker {

namespace {

const char* bytesAfter(const std::uint64_t* words, std::size_t count) {
    return reinterpret_cast<const char*>(words + count);
}

enum NamePart { Speech, Subcat, File, Narrow, PartCount };
// Marks a null sub-category, so that one with an empty name can keep length 0. No stored length
// may reach this value.
constexpr std::uint16_t kNoSubcat = 0xFFFF;
constexpr std::size_t kNamesHeader = PartCount * sizeof(std::uint16_t);

std::uint16_t lengthOf(const char* names, int which) {
    std::uint16_t length = 0;
    std::memcpy(&length, names + which * sizeof length, sizeof length);
    return length;
}

QString fromBytes(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// UTF-8 takes at most 3 bytes per UTF-16 unit, so 0x3FFF units give at most 49149 bytes, which fit
// 16 bits and stay below kNoSubcat. A lone surrogate would not come back from UTF-8 unchanged.
bool fitsInBytes(const QString& name) {
    return name.size() < 0x4000 && name.isValidUtf16();
}

} // namespace

// Adds up the lengths before the wanted part to find its bytes. With a speech of 9 bytes and a
// sub-category of 5, the file name starts at 8 + 9 + 5 = 22; without a sub-category, at 17. The
// view points into names_ and lasts only as long as that block.
std::string_view Document::part(int which) const {
    if (!names_)
        return {};
    std::size_t at = kNamesHeader;
    for (int i = 0; i < which; ++i) {
        const std::uint16_t length = lengthOf(names_.get(), i);
        at += length == kNoSubcat ? 0 : length;
    }
    const std::uint16_t length = lengthOf(names_.get(), which);
    return {names_.get() + at, length == kNoSubcat ? 0 : std::size_t(length)};
}

QString Document::speech() const {
    return names_ ? fromBytes(part(Speech)) : rare_ ? rare_->speech : QString();
}

bool Document::isSubcat() const {
    return names_ ? lengthOf(names_.get(), Subcat) != kNoSubcat : rare_ && !rare_->subcat.isNull();
}

QString Document::subcat() const {
    if (!names_)
        return rare_ ? rare_->subcat : QString();
    if (!isSubcat())
        return {};
    const QString name = fromBytes(part(Subcat));
    // Null would mean the speech's own text, so an empty sub-category name must come back empty
    // but not null.
    return name.isNull() ? QStringLiteral("") : name;
}

QString Document::fileName() const {
    return names_ ? fromBytes(part(File)) : rare_ ? rare_->fileName : QString();
}

std::string_view Document::narrowName() const {
    return names_ ? part(Narrow) : rare_ ? std::string_view(rare_->narrowName) : std::string_view();
}

QString Document::foldedName() const {
    const std::string_view narrow = narrowName();
    if (!narrow.empty())
        return store::cp1252::decode(QByteArray::fromRawData(narrow.data(), qsizetype(narrow.size())));
    return rare_ ? rare_->wideName : QString();
}

bool Document::isNamed(const QString& speechName, const QString& subcatName) const {
    return speech() == speechName && subcat() == subcatName;
}

bool Document::foldedNameLess(const Document& a, const Document& b) {
    const bool aWide = a.rare_ && !a.rare_->wideName.isEmpty();
    const bool bWide = b.rare_ && !b.rare_->wideName.isEmpty();
    // A wide name has no bytes to compare, so both names are compared decoded.
    if (aWide || bWide)
        return a.foldedName() < b.foldedName();
    const std::string_view x = a.narrowName();
    const std::string_view y = b.narrowName();
    const std::size_t common = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (x[i] == y[i])
            continue;
        // Compares the characters, not the bytes: 0x80 is the euro sign, U+20AC, and sorts after
        // 0xE9, U+00E9, although its byte is smaller. The cast keeps bytes above 0x7F from turning
        // negative where char is signed.
        return markup::cp1252::CharOf(static_cast<unsigned char>(x[i])) <
               markup::cp1252::CharOf(static_cast<unsigned char>(y[i]));
    }
    return x.size() < y.size();
}

bool Document::pathLess(const Document& a, const Document& b) {
    // Forum folders are siblings ending in a separator: the first difference of two paths lies in their
    // folders when these differ.
    if (a.folder_ != b.folder_)
        return a.folder_ < b.folder_;
    return a.fileName() < b.fileName();
}

void Document::keepNames(const store::ForumTextFile& file, const SearchName& name) {
    if (!fitsInBytes(file.speech) || !fitsInBytes(file.subcat) || !fitsInBytes(file.fileName) ||
        name.narrow.size() >= kNoSubcat) {
        // One unfit name sends all of them to rare_. names_ must then be dropped, because the
        // accessors look there first.
        Rare& kept = rare();
        kept.namesHere = true;
        kept.speech = file.speech;
        kept.subcat = file.subcat;
        kept.fileName = file.fileName;
        kept.narrowName = name.narrow;
        names_.reset();
        return;
    }
    const QByteArray speech = file.speech.toUtf8();
    const QByteArray subcat = file.subcat.toUtf8();
    const QByteArray fileName = file.fileName.toUtf8();
    const std::uint16_t lengths[PartCount] = {
        std::uint16_t(speech.size()), file.subcat.isNull() ? kNoSubcat : std::uint16_t(subcat.size()),
        std::uint16_t(fileName.size()), std::uint16_t(name.narrow.size())};
    const std::size_t total =
        kNamesHeader + std::size_t(speech.size() + subcat.size() + fileName.size()) + name.narrow.size();
    names_ = std::make_unique_for_overwrite<char[]>(total);
    char* at = names_.get();
    std::memcpy(at, lengths, sizeof lengths);
    at += sizeof lengths;
    // The parts must follow the order of NamePart, by which part() adds up the offsets.
    for (const std::string_view bytes : {std::string_view(speech.constData(), std::size_t(speech.size())),
                                         std::string_view(subcat.constData(), std::size_t(subcat.size())),
                                         std::string_view(fileName.constData(), std::size_t(fileName.size())),
                                         std::string_view(name.narrow)}) {
        if (!bytes.empty())
            std::memcpy(at, bytes.data(), bytes.size());
        at += bytes.size();
    }
}

QString Document::text(bool* unchanged) const {
    const store::FileRead read = store::readRegularFile(path(), store::kTextSizeCap);
    // Set before the early return, so that a failed read reports false.
    if (unchanged)
        *unchanged = read.ok() && read.size == size && read.modified == modified;
    if (!read.ok())
        return {};
    return store::decodeText(read.bytes).text;
}

QString Document::displayName() const {
    return isSubcat() ? speech() + QStringLiteral(" \u203A ") + subcat() : speech();
}

std::string_view Document::narrow() const {
    return {bytesAfter(block_.get(), signatureWords_), narrowSize_};
}

std::u16string_view Document::wide() const {
    return rare_ ? std::u16string_view(rare_->wide) : std::u16string_view();
}

SignatureView Document::signature() const {
    // When isNarrow() is false rare_ exists, since that test needs a non-empty rare_->wide.
    if (!isNarrow())
        return rare_->wideSignature.view();
    return {block_.get(), signatureWords_};
}

// Without positions the folded index is its own answer; otherwise `folded` must be a valid index
// into them.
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
    // Rounds the folded bytes up to whole words: 13 bytes take (13 + 7) / 8 = 2. The spare bytes
    // of the last word stay unset, so the text's end is known only from narrowSize_.
    const std::size_t total = signatureSize.words + (narrow.size() + 7) / 8;
    auto block = std::make_unique_for_overwrite<std::uint64_t[]>(std::max<std::size_t>(total, 1));
    // A signature already made is copied; without one it is computed straight into the block, at
    // the size the caller chose.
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

// The empty block makes narrow() return an empty view. isNarrow() turns false only through a
// non-empty rare_->wide, so `wide` must hold something.
void Document::keepWide(std::u16string wide, Signature signature) {
    keep({}, {});
    rare().wide = std::move(wide);
    rare().wideSignature = std::move(signature);
}

void Document::keepPositions(std::vector<int> positions) {
    // An empty list makes no Rare, and originalIndex then takes the places as one to one.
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
    // The path is rebuilt only when the forum changes, so consecutive documents share one string.
    // The null test covers the first use, when an empty forum name would equal the unset one. Only
    // the forum is compared, so a scratch must stay with one storeRoot.
    if (scratch.folder.isNull() || scratch.forum != forum) {
        scratch.forum = forum;
        scratch.folder = storeRoot % forum % store::pathSeparator();
    }
    doc.folder_ = scratch.folder;
    doc.modified = *modified;
    doc.size = scratch.bytes.size();
    doc.forum = forum;
    // Folded at most one byte per byte, into the scratch buffer; the block then takes as much as it holds,
    // with a signature sized for its characters.
    const QByteArrayView bytes(scratch.bytes);
    if (scratch.folded.size() < std::size_t(bytes.size()))
        scratch.folded.resize(std::size_t(bytes.size()));
    FoldOutput out;
    out.bytes = scratch.folded.data();
    // On success the folded bytes lie in the scratch buffer, which the next file overwrites, so
    // keep() copies them out. On failure whatever was written there is ignored and the file's
    // bytes are decoded from the start.
    if (foldInto(bytes, out)) {
        doc.keep({out.bytes, out.size}, signatureSizeFor(out.size));
        doc.keepPositions(std::move(out.positions));
    } else {
        doc.keepDecoded(decodeThenFold(scratch.bytes));
    }
    SearchName name = searchName(file.speech, file.subcat);
    // Folded characters without narrow bytes mean a wide name. Moving name.folded away does not
    // disturb keepNames, which reads only name.narrow.
    if (name.narrow.empty() && !name.folded.isEmpty())
        doc.rare().wideName = std::move(name.folded);
    doc.keepNames(file, name);
    return doc;
}

} // namespace picker
