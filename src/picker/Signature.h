#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Which three-character sequences a folded text holds, hashed into a bit set four bits per character
// wide (in whole 64-bit words). A query word whose sequences are not all in the set cannot occur in the text,
// so most texts are ruled out without reading them; a text that passes is then searched for real.
namespace picker {

// A signature's bits where they are kept (an index keeps them next to the text they sign), for asking.
class SignatureView {
public:
    SignatureView() = default;
    SignatureView(const std::uint64_t* words, std::uint32_t count) : bits_(words), words_(count) {}

    // False when `word` (folded, at least three characters) certainly does not occur in the text.
    bool mayContain(std::string_view word) const;
    bool mayContain(std::u16string_view word) const;
    // Asks the processor to fetch the bits that mayContain(word) reads first.
    void prefetch(std::string_view word) const;

private:
    std::uint32_t slot(std::uint64_t trigram) const;
    bool has(std::uint32_t hash) const { return bits_[hash >> 6] >> (hash & 63) & 1; }

    const std::uint64_t* bits_ = nullptr;
    std::uint32_t words_ = 0;
};

// How many 64-bit words the signature of a text of `length` characters takes (0 below three).
struct SignatureSize {
    std::uint32_t words = 0;
};
SignatureSize signatureSizeFor(std::size_t length);

// Signs a narrow text into `words` (as many as signatureSizeFor(text.size()) gives; cleared here first).
void signNarrow(std::string_view text, std::uint64_t* words, SignatureSize size);

// A signature that keeps its own bits.
class Signature {
public:
    Signature() = default;
    static Signature of(std::string_view narrow);
    static Signature of(std::u16string_view wide);

    SignatureView view() const { return {bits_.data(), std::uint32_t(bits_.size())}; }
    const std::vector<std::uint64_t>& words() const { return bits_; }
    bool mayContain(std::string_view word) const { return view().mayContain(word); }
    bool mayContain(std::u16string_view word) const { return view().mayContain(word); }

    bool operator==(const Signature&) const = default;

private:
    std::vector<std::uint64_t> bits_;
};

} // namespace picker
