#!/usr/bin/env bash
# Builds the Debian package build-deb/parlokeeper_<version>_<arch>.deb (program only, no tests).
# Install it with: sudo apt-get install ./build-deb/parlokeeper_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh dpkg-dev
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DPARLOKEEPER_BUILD_TESTS=OFF -DPARLOKEEPER_BUILD_BENCH=OFF >/dev/null
cmake --build build-deb -j "$(nproc)" --target parlokeeper
(cd build-deb && cpack -G DEB >/dev/null)
ls build-deb/parlokeeper_*.deb
