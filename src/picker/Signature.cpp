#include "picker/Signature.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace picker {

namespace {

constexpr std::size_t kMinBits = 256;
constexpr std::size_t kMaxBits = 1 << 16;

std::uint64_t trigram(unsigned char a, unsigned char b, unsigned char c) {
    return std::uint64_t(a) | std::uint64_t(b) << 8 | std::uint64_t(c) << 16;
}

std::uint64_t trigram(char16_t a, char16_t b, char16_t c) {
    return std::uint64_t(a) | std::uint64_t(b) << 16 | std::uint64_t(c) << 32;
}

} // namespace

void Signature::reserveFor(std::size_t length) {
    std::size_t bits = kMinBits;
    while (bits < 4 * length && bits < kMaxBits)
        bits *= 2;
    bits_.assign(bits / 64, 0);
    shift_ = 64 - std::countr_zero(bits);
}

std::uint32_t Signature::slot(std::uint64_t trigram) const {
    return std::uint32_t((trigram * kMultiplier) >> shift_);
}

Signature Signature::of(std::string_view narrow) {
    Signature s;
    if (narrow.size() < 3)
        return s;
    s.reserveFor(narrow.size());
    // The hot loop of the index's build. Each sequence is read on its own (four bytes, the last one
    // masked off, as trigram() orders them), so that no step waits for the one before; the bits are
    // written through a local pointer so that the compiler need not reload them.
    const auto* b = reinterpret_cast<const unsigned char*>(narrow.data());
    const std::size_t n = narrow.size();
    std::uint64_t* bits = s.bits_.data();
    const int shift = s.shift_;
    const auto add = [bits, shift](std::uint64_t sequence) {
        const auto hash = std::uint32_t((sequence * kMultiplier) >> shift);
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
    return s;
}

Signature Signature::of(std::u16string_view wide) {
    Signature s;
    if (wide.size() < 3)
        return s;
    s.reserveFor(wide.size());
    for (std::size_t i = 0; i + 2 < wide.size(); ++i)
        s.set(s.slot(trigram(wide[i], wide[i + 1], wide[i + 2])));
    return s;
}

bool Signature::mayContain(std::string_view word) const {
    if (bits_.empty())
        return word.size() < 3;
    const auto* b = reinterpret_cast<const unsigned char*>(word.data());
    for (std::size_t i = 0; i + 2 < word.size(); ++i)
        if (!has(slot(trigram(b[i], b[i + 1], b[i + 2]))))
            return false;
    return true;
}

void Signature::prefetch(std::string_view word) const {
    if (bits_.empty() || word.size() < 3)
        return;
    const auto* b = reinterpret_cast<const unsigned char*>(word.data());
    __builtin_prefetch(&bits_[slot(trigram(b[0], b[1], b[2])) >> 6]);
}

bool Signature::mayContain(std::u16string_view word) const {
    if (bits_.empty())
        return word.size() < 3;
    for (std::size_t i = 0; i + 2 < word.size(); ++i)
        if (!has(slot(trigram(word[i], word[i + 1], word[i + 2]))))
            return false;
    return true;
}

} // namespace picker
