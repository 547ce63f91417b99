#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

// A plain random-input loop: runs `oneInput` with a seeded generator for the given time, then prints
// how many inputs ran. Usage: <target> [seconds] [seed]. A broken property prints the input and
// aborts, so the run fails and can be repeated with the seed it printed.
namespace fuzz {

using Random = std::mt19937_64;

inline int run(int argc, char** argv, const char* name, const std::function<void(Random&)>& oneInput) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : std::random_device{}();
    std::printf("%s: seed %llu, %.0f s\n", name, seed, seconds);
    std::fflush(stdout);
    Random random(seed);
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    long long inputs = 0;
    do {
        for (int i = 0; i < 64; ++i, ++inputs)
            oneInput(random);
    } while (std::chrono::steady_clock::now() < end);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %lld inputs in %.1f s, %.0f inputs/s, every property held\n", name, inputs, took,
                double(inputs) / took);
    return 0;
}

inline void fail(const char* property, const QByteArray& input) {
    std::fprintf(stderr, "property broken: %s\ninput (hex): %s\n", property, input.toHex(' ').constData());
    std::abort();
}

inline void check(bool holds, const char* property, const QByteArray& input) {
    if (!holds)
        fail(property, input);
}

inline int below(Random& random, int n) {
    return int(random() % unsigned(n));
}

// Bytes built from pieces that the readers treat specially (marks, line breaks, NUL, section and key
// syntax, valid and broken UTF-8, UTF-16 halves, Windows-1252 letters) mixed with random bytes.
inline QByteArray bytes(Random& random, const std::vector<QByteArray>& pieces, int maxPieces = 40) {
    QByteArray out;
    const int count = below(random, maxPieces + 1);
    for (int i = 0; i < count; ++i) {
        if (below(random, 4) == 0) {
            out.append(char(random()));
        } else {
            out.append(pieces[size_t(below(random, int(pieces.size())))]);
        }
    }
    return out;
}

inline const std::vector<QByteArray>& encodingPieces() {
    static const std::vector<QByteArray> pieces = {
        "\xEF\xBB\xBF",
        "\xFF\xFE",
        "\xFE\xFF",
        "\r",
        "\n",
        "\r\n",
        QByteArray(1, '\0'),
        "a",
        "Z",
        " ",
        "=",
        "\xC3\xA9",
        "\xE2\x82\xAC",
        "\xF0\x9F\x98\x80",
        "\xC3",
        "\xE2\x82",
        "\xED\xA0\x80",
        "\xC0\xAF",
        "\xE9",
        "\x80",
        "\x81",
        "\x9D",
        "\xFF",
        "\x00\xD8",
        "\xD8\x00",
        "\x3D\xD8\x00\xDE",
        "\x0D\x00\x0A\x00",
        "\x00\x0D\x00\x0A",
        "\xFE\xFF\x00\x41",
    };
    return pieces;
}

} // namespace fuzz
