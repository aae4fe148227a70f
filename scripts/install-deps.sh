#!/usr/bin/env bash
# Installs the Debian packages Veltrane needs to build, run and test, if missing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools
  # run: Japanese fonts for the captions and the text brush, Qt's own Japanese texts,
  # the native Wayland platform for Wayland sessions
  fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n qt6-gtk-platformtheme
  qt6-wayland
  # tests: a private X server and clipboard tools, a private print server, images
  xvfb xauth xdotool xclip x11-utils imagemagick
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils desktop-file-utils
  # tests: a private Wayland compositor and its clipboard tools, the accessibility bus
  weston wl-clipboard dbus at-spi2-core python3-pyatspi
  # fuzzing and benchmarks
  clang-14 libclang-rt-14-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
