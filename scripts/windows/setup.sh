#!/usr/bin/env bash
# Installs the Debian packages that the Windows build needs, beside those of scripts/setup.sh:
#   build   the MinGW-w64 cross compilers and what fetching and building Qt's source needs
#   test    Wine (with its `wine` command) and fonts, icoutils to read the exe's resources back,
#           and Xvfb with a window manager for the real window
#   package NSIS and zip
# Does nothing when they are all present.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

packages=()
for what in "$@"; do
    case $what in
        build) packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                          mingw-w64-tools dpkg-dev perl python3) ;;
        test) packages+=(wine wine64 fonts-wine fonts-dejavu-core xvfb openbox x11-utils imagemagick xdotool python3 locales icoutils) ;;
        package) packages+=(nsis zip) ;;
        *) echo "unknown part: $what" >&2; exit 2 ;;
    esac
done
bash "$here/../setup.sh" "${packages[@]}"
