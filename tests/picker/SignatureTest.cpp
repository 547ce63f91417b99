#include "picker/Signature.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using picker::Signature;
using picker::signatureSizeFor;

namespace {

// Four bits per character in whole words, up to the cap: the index's size follows the texts' closely.
TEST(Signature, TakesFourBitsPerCharacter) {
    struct Case {
        std::size_t length;
        std::uint32_t words;
    };
    for (const Case c : {Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{16, 1}, Case{17, 2}, Case{100, 7},
                         Case{2000, 125}, Case{16384, 1024}, Case{1'000'000, 1024}})
        EXPECT_EQ(signatureSizeFor(c.length).words, c.words) << c.length;
}

// Letters from a wide alphabet (folded texts are Windows-1252 bytes), so that a random word rarely
// shares all its sequences with the text by chance: what passes then is the signature's doing.
std::string randomText(std::mt19937& random, std::size_t length) {
    std::uniform_int_distribution<int> letter(0xA0, 0xFF);
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += i % 7 == 6 ? ' ' : char(letter(random));
    return text;
}

// Every word of a text passes its signature (at every width, odd ones included), and most words it
// lacks do not.
TEST(Signature, KeepsEveryWordItHoldsAndRulesOutMostOthers) {
    std::mt19937 random(7);
    for (const std::size_t length : {3u, 40u, 333u, 2000u, 9999u}) {
        const std::string text = randomText(random, length);
        const Signature signature = Signature::of(text);
        for (std::size_t at = 0; at + 3 <= text.size(); at += 3)
            ASSERT_TRUE(signature.mayContain(
                std::string_view(text).substr(at, std::min<std::size_t>(6, text.size() - at))))
                << length << " at " << at;
        if (length < 300)
            continue;
        int passed = 0;
        constexpr int kTries = 2000;
        for (int i = 0; i < kTries; ++i) {
            const std::string word = randomText(random, 6); // five letters and a blank
            passed += signature.mayContain(std::string_view(word).substr(0, 5)) &&
                      text.find(word.substr(0, 5)) == std::string::npos;
        }
        EXPECT_LT(passed, kTries / 50) << length;
    }
}

} // namespace
