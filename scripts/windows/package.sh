#!/usr/bin/env bash
# Makes the two Windows downloads from build-win/ (scripts/windows/build.sh first):
#   Parlokeeper-<version>-win64.zip    a portable folder: configuration.ini and Canneds\ beside the exe
#   Parlokeeper-<version>-setup.exe    an NSIS installer: Program Files, Start-menu shortcut, uninstaller
# Both land in build-win/dist/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
bash "$here/setup.sh" package >/dev/null

qt=${PARLOKEEPER_CACHE:-$HOME/.cache/parlokeeper}/qt-6.4.2-mingw64
bin=build-win/bin
if ! [ -f "$bin/parlokeeper.exe" ]; then
    echo "No build-win/bin/parlokeeper.exe: run scripts/windows/build.sh first." >&2
    exit 1
fi
version=$(sed -n 's/^project(Parlokeeper VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=Parlokeeper-$version-win64
dist=build-win/dist
stage=$dist/$name
rm -rf "$stage" "$dist/$name.zip" && mkdir -p "$stage/platforms" "$stage/styles"

# The program, its catalogue, the Qt libraries it links, the two plugins it loads, the MinGW runtime.
cp "$bin/parlokeeper.exe" resources/langues.ini "$stage/"
for lib in Core Gui Widgets Network; do cp "$qt/bin/Qt6$lib.dll" "$stage/"; done
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
# Qt's own texts in French and Spanish (Debian's qt6-translations-l10n: the .qm files do not depend on
# the platform); the program looks for them in translations/ beside itself.
mkdir -p "$stage/translations"
cp /usr/share/qt6/translations/qtbase_fr.qm /usr/share/qt6/translations/qtbase_es.qm "$stage/translations/"
gcc_dir=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
cp "$gcc_dir/libstdc++-6.dll" "$gcc_dir/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/"
find "$stage" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded

# Every DLL that the exe and the plugins import must be shipped or be part of Windows.
shipped=$(cd "$stage" && find . -name '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z')
missing=$(find "$stage" -name '*.exe' -o -name '*.dll' | xargs -n1 x86_64-w64-mingw32-objdump -p |
    sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u |
    grep -v -x -F "$shipped" | grep -v -E '^(api-ms-win-|kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|comdlg32|ws2_32|winmm|imm32|dwmapi|uxtheme|version|netapi32|userenv|mpr|iphlpapi|dnsapi|secur32|crypt32|shlwapi|uuid|setupapi|wtsapi32|d3d9|d3d11|dxgi|dwrite|msvcrt|bcrypt|ncrypt|authz|shcore|winspool\.drv|comctl32|rpcrt4|winhttp)' || true)
if [ -n "$missing" ]; then
    echo "DLLs imported but neither shipped nor part of Windows: $missing" >&2
    exit 1
fi

(cd "$dist" && zip -q -r -9 "$name.zip" "$name")
echo "$dist/$name.zip: $(du -k "$dist/$name.zip" | cut -f1) KiB, $(find "$stage" -type f | wc -l) files"

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$(cd "$stage" && pwd)" \
    -DICON="$(cd "$here/../../resources" && pwd)/parlokeeper.ico" \
    -DOUTFILE="$(cd "$dist" && pwd)/Parlokeeper-$version-setup.exe" "$here/installer.nsi"
echo "$dist/Parlokeeper-$version-setup.exe: $(du -k "$dist/Parlokeeper-$version-setup.exe" | cut -f1) KiB"
