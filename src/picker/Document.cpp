#include "picker/Document.h"

#include "picker/DecodeFold.h"
#include "picker/ReadFile.h"

#include "store/Paths.h"
#include "store/TextFile.h"

#include <QStringBuilder>

namespace picker {

QString Document::text() const {
    return store::decodeText(bytes).text;
}

QString Document::displayName() const {
    return isSubcat() ? speech + QStringLiteral(" \u203A ") + subcat : speech;
}

std::optional<Document> readDocument(const QString& storeRoot, const QString& forum,
                                     const store::ForumTextFile& file) {
    Document doc;
    doc.path = storeRoot % forum % store::pathSeparator() % file.fileName; // one allocation
    const auto read = readWholeFile(doc.path);
    if (!read)
        return std::nullopt;
    doc.modified = read->modified;
    doc.size = read->bytes.size();
    doc.forum = forum;
    doc.speech = file.speech;
    doc.subcat = file.subcat;
    DecodedText decoded = decodeFolded(read->bytes);
    doc.folded = std::move(decoded.folded);
    doc.signature = std::move(decoded.signature);
    doc.bytes = std::move(read->bytes);
    SearchName name = searchName(doc.speech, doc.subcat);
    doc.foldedName = std::move(name.folded);
    doc.narrowName = std::move(name.narrow);
    return doc;
}

} // namespace picker
