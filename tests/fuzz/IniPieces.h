#pragma once

#include "FuzzLoop.h"

namespace fuzz {

// Pieces of INI files: section and key syntax, the settings' own names in several letter cases,
// comments, line breaks, marks, NUL and bytes in other encodings.
inline const std::vector<QByteArray>& iniPieces() {
    static const std::vector<QByteArray> pieces = [] {
        std::vector<QByteArray> all = {
            "[Parlokeeper]\r\n",
            "[parlokeeper]\n",
            "[ Parlokeeper ]",
            "[Autre]\n",
            "[",
            "]",
            "=",
            " = ",
            "Canneds=",
            "Langue=",
            "langue2=",
            "SCALE=",
            "FontSize=",
            "Fontsize=",
            "Splitter=",
            "Profile=",
            "0x1F",
            "$ff",
            "-12",
            "150",
            "Fran\xC3\xA7"
            "ais",
            "Fran\xE7"
            "ais",
            "; comment\n",
            "# note\n",
            "<<<EOF\n",
            "\"quoted\"",
            "\\",
            "\t",
            "Jeux",
            "/store/",
        };
        for (const QByteArray& piece : encodingPieces())
            all.push_back(piece);
        return all;
    }();
    return pieces;
}

} // namespace fuzz
