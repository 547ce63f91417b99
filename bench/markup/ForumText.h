#pragma once

#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>

// Forum-like text of about `size` characters: French sentences with the BBCode a canned answer carries
// (bold, links, quotations, colours, lists, sizes), lines ending in CR LF. Same text for the same size.
inline std::string forumText(std::size_t size) {
    static constexpr std::array<std::string_view, 24> kWords = {
        "bonjour", "merci",   "pour",       "votre",    "message", "le",    "forum", "les",
        "règles",  "sont",    "claires",    "veuillez", "lire",    "avant", "de",    "poster",
        "une",     "réponse", "modération", "sujet",    "déplacé", "lien",  "voir",  "aussi"};
    static constexpr std::array<std::string_view, 12> kTags = {
        "[b]important[/b]",
        "[i]remarque[/i]",
        "[url=http://forum.example.org/viewtopic.php?t=42]le sujet[/url]",
        "[quote=\"Moderateur\"]merci de rester courtois[/quote]",
        "[color=red]attention[/color]",
        "[list][*]premier point[*]second point[/list]",
        "[size=150]titre[/size]",
        "[u]souligné[/u]",
        "[url]http://example.org/faq.html[/url]",
        "[code]int x = 0;[/code]",
        "[quote]cité[/quote]",
        "[b][color=\"#FF0000\"]avertissement[/color][/b]"};
    std::mt19937 rng(12345);
    std::string text;
    text.reserve(size + 128);
    std::size_t sinceLine = 0;
    while (text.size() < size) {
        const unsigned roll = rng() % 100;
        if (roll < 6) {
            text += kTags[rng() % kTags.size()];
        } else {
            text += kWords[rng() % kWords.size()];
        }
        if (++sinceLine > 14 && roll % 3 == 0) {
            text += ".\r\n";
            sinceLine = 0;
        } else {
            text += ' ';
        }
    }
    return text;
}

// The same text as the editor holds it (UTF-16, Latin-1 characters of the UTF-8 source decoded).
inline std::u16string forumEditorText(std::size_t size) {
    const std::string utf8 = forumText(size);
    std::u16string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xC0 && i + 1 < utf8.size()) {
            text += static_cast<char16_t>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            text += static_cast<char16_t>(c);
        }
    }
    return text;
}
