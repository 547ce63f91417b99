#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Parlokeeper need.
# Does nothing when they are all present. Extra package names may be given as arguments.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-qpa-plugins qt6-translations-l10n
    # The picker's paste into the window the user typed in, on X11.
    libxtst-dev
    libsimpleini-dev libgtest-dev libbenchmark-dev
    # md4c, the Markdown library Debian's Qt reads with: the live preview's benchmark measures against it.
    libmd4c-dev
    xdg-utils
    # The format and complexity checks of the test run (Debian 12's are version 14).
    clang-format clang-tidy python3
    # The sync test: two Syncthing instances and two programs on their own X displays.
    syncthing xvfb xdotool xclip
    # The X11 focus check: a window manager that decides which window has the focus; xprop.
    openbox x11-utils
    # The paste check: a text field of another program (Tk).
    python3-tk
    # The Wayland focus check: a compositor with xdg-activation, Qt's Wayland plugin, a virtual keyboard.
    sway qt6-wayland wtype
)
# Packages that a caller needs beyond these (the screenshot and package scripts name their X tools).
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
