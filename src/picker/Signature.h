#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Which three-character sequences a folded text holds, hashed into a bit set about four bits per
// character wide. A query word whose sequences are not all in the set cannot occur in the text, so most
// texts are ruled out without reading them; a text that passes is then searched for real.
namespace picker {

class Signature {
public:
    Signature() = default;
    static Signature of(std::string_view narrow);
    static Signature of(std::u16string_view wide);

    // False when `word` (folded, at least three characters) certainly does not occur in the text.
    bool mayContain(std::string_view word) const;
    bool mayContain(std::u16string_view word) const;
    // Asks the processor to fetch the bits that mayContain(word) reads first.
    void prefetch(std::string_view word) const;

    bool operator==(const Signature&) const = default;

private:
    static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

    void reserveFor(std::size_t length);
    void set(std::uint32_t hash) { bits_[hash >> 6] |= std::uint64_t(1) << (hash & 63); }
    bool has(std::uint32_t hash) const { return bits_[hash >> 6] >> (hash & 63) & 1; }
    std::uint32_t slot(std::uint64_t trigram) const;

    std::vector<std::uint64_t> bits_;
    int shift_ = 64;
};

} // namespace picker
