#include "picker/Signature.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace picker {

namespace {

// Four bits per character keep about one bit in eight set for a text of ordinary words (it holds fewer
// distinct sequences than characters), so a word of five letters passes a text that lacks it about once
// in a thousand. Beyond the cap a long text lets more through, which the search then reads.
constexpr std::size_t kBitsPerCharacter = 4;
constexpr std::size_t kMaxWords = (1 << 16) / 64;
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

std::uint64_t trigram(unsigned char a, unsigned char b, unsigned char c) {
    return std::uint64_t(a) | std::uint64_t(b) << 8 | std::uint64_t(c) << 16;
}

std::uint64_t trigram(char16_t a, char16_t b, char16_t c) {
    return std::uint64_t(a) | std::uint64_t(b) << 16 | std::uint64_t(c) << 32;
}

// The hash's top 32 bits scaled onto the signature's bits: any width, not only powers of two.
std::uint32_t slotOf(std::uint64_t trigram, std::uint64_t bits) {
    return std::uint32_t((((trigram * kMultiplier) >> 32) * bits) >> 32);
}

} // namespace

SignatureSize signatureSizeFor(std::size_t length) {
    if (length < 3)
        return {};
    return {std::uint32_t(std::min(kMaxWords, (kBitsPerCharacter * length + 63) / 64))};
}

// The index's build signs every text of the store: a version for processors with BMI2 (flag-free shifts
// and multiplies), picked at load.
#if defined(__x86_64__) && defined(__linux__) && (defined(__GNUC__) || defined(__clang__)) &&                \
    !defined(PARLOKEEPER_NO_TARGET_CLONES)
__attribute__((target_clones("bmi2", "default")))
#endif
void signNarrow(std::string_view narrow, std::uint64_t* bits, SignatureSize size) {
    std::fill(bits, bits + size.words, 0);
    if (size.words == 0)
        return;
    // The hot loop of the index's build. Each sequence is read on its own (four bytes, the last one
    // masked off, as trigram() orders them), so that no step waits for the one before; the bits are
    // written through a local pointer so that the compiler need not reload them.
    const auto* b = reinterpret_cast<const unsigned char*>(narrow.data());
    const std::size_t n = narrow.size();
    const std::uint64_t width = std::uint64_t(size.words) * 64;
    const auto add = [bits, width](std::uint64_t sequence) {
        const auto hash = slotOf(sequence, width);
        bits[hash >> 6] |= std::uint64_t(1) << (hash & 63);
    };
    std::size_t i = 0;
    for (; i + 7 <= n; i += 4) { // the last read of a step ends at b[i + 6]
        for (std::size_t k = 0; k < 4; ++k) {
            std::uint32_t word;
            std::memcpy(&word, b + i + k, sizeof word);
            add(qFromLittleEndian(word) & 0xFFFFFF);
        }
    }
    for (; i + 2 < n; ++i)
        add(trigram(b[i], b[i + 1], b[i + 2]));
}

Signature Signature::of(std::string_view narrow) {
    Signature s;
    const SignatureSize size = signatureSizeFor(narrow.size());
    s.bits_.resize(size.words);
    signNarrow(narrow, s.bits_.data(), size);
    return s;
}

Signature Signature::of(std::u16string_view wide) {
    Signature s;
    const SignatureSize size = signatureSizeFor(wide.size());
    s.bits_.assign(size.words, 0);
    const std::uint64_t width = std::uint64_t(size.words) * 64;
    for (std::size_t i = 0; i + 2 < wide.size(); ++i) {
        const std::uint32_t hash = slotOf(trigram(wide[i], wide[i + 1], wide[i + 2]), width);
        s.bits_[hash >> 6] |= std::uint64_t(1) << (hash & 63);
    }
    return s;
}

std::uint32_t SignatureView::slot(std::uint64_t trigram) const {
    return slotOf(trigram, std::uint64_t(words_) * 64);
}

bool SignatureView::mayContain(std::string_view word) const {
    if (words_ == 0)
        return word.size() < 3;
    const auto* b = reinterpret_cast<const unsigned char*>(word.data());
    for (std::size_t i = 0; i + 2 < word.size(); ++i)
        if (!has(slot(trigram(b[i], b[i + 1], b[i + 2]))))
            return false;
    return true;
}

void SignatureView::prefetch(std::string_view word) const {
    if (words_ == 0 || word.size() < 3)
        return;
    const auto* b = reinterpret_cast<const unsigned char*>(word.data());
    __builtin_prefetch(&bits_[slot(trigram(b[0], b[1], b[2])) >> 6]);
}

bool SignatureView::mayContain(std::u16string_view word) const {
    if (words_ == 0)
        return word.size() < 3;
    for (std::size_t i = 0; i + 2 < word.size(); ++i)
        if (!has(slot(trigram(word[i], word[i + 1], word[i + 2]))))
            return false;
    return true;
}

} // namespace picker
