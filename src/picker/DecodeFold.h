#pragma once

#include "picker/Folding.h"
#include "picker/Signature.h"

#include <QByteArray>

namespace picker {

struct DecodedText {
    FoldedText folded;    // as foldedText gives it for the decoded text
    qsizetype length = 0; // how many UTF-16 units the decoded text holds
    Signature signature;  // of the folded text
};

// A text file's bytes folded for searching, as foldedText folds what store::decodeText decodes. The
// encodings stores hold (UTF-8 with or without a mark, Windows-1252, UTF-16 after its mark) are decoded,
// their line breaks made "\n" and their characters folded in one pass over the bytes, without keeping
// the decoded text; anything unusual (malformed UTF-8 after a mark, surrogates, characters beyond the
// first plane or without a Windows-1252 byte once folded, a byte-order mark inside the text, an odd byte
// at the end of UTF-16) takes the two steps. The folded text is then signed.
DecodedText decodeFolded(const QByteArray& bytes);

// The two steps one after the other, always: what decodeFolded must equal.
DecodedText decodeThenFold(const QByteArray& bytes);

// The one pass of decodeFolded, into memory the caller gives, for code that folds many texts and keeps
// the folded bytes where it wants them.
struct FoldOutput {
    char* bytes = nullptr;      // where the folded bytes go: room for as many as the text has bytes
    std::size_t size = 0;       // how many it received
    std::vector<int> positions; // as FoldedText::positions
    qsizetype length = 0;       // decoded UTF-16 units
};
// False when the text takes the two steps (decodeThenFold), wide texts among them.
bool foldInto(QByteArrayView bytes, FoldOutput& out);

} // namespace picker
