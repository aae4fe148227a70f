#!/usr/bin/env bash
# Installs the Debian packages Veltrane needs, if missing:
#   install-deps.sh run               what building and running the program need
#   install-deps.sh run test          and what the tests need besides
#   install-deps.sh run test cross    and what the tests built for arm64 and s390x need
set -euo pipefail

run_packages=(
  # build
  cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libcups2-dev
  # run: Japanese fonts for the captions and the text brush, Qt's own Japanese
  # texts, the desktop's look and Wayland sessions
  fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n qt6-gtk-platformtheme
  qt6-wayland
)

test_packages=(
  # a private X server, the real pointer and keys, screenshots, the X clipboard
  xvfb xauth xdotool xclip x11-utils imagemagick
  # private mounts (unshare) for saving onto small file systems
  util-linux
  # a private Wayland compositor and its clipboard
  weston wl-clipboard
  # the accessibility tree, read by the end-to-end checks
  python3 python3-pyatspi at-spi2-core dbus
  # a private print server with a PDF printer
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
  # SVG rendering, for the exported figures
  librsvg2-bin
  # the desktop entry, AppStream data and Debian package checks
  desktop-file-utils appstream dpkg-dev file lintian
  # fuzzing, the second compiler, benchmarks (Cairo: a peer the figure benchmarks
  # time the engine against; xcb: the start-up benchmark watches the X server)
  clang-14 libclang-rt-14-dev libbenchmark-dev libcairo2-dev libxcb1-dev
  # the engine and BMP sources compiled for 64-bit ARM, syntax only
  g++-aarch64-linux-gnu
)

cross_packages=(
  # the cross compilers and the emulator the tests run in; tests/cross/sysroot.sh
  # unpacks those processors' libraries into the build folder itself
  g++-aarch64-linux-gnu g++-s390x-linux-gnu qemu-user-static dpkg-dev
)

packages=()
for list in "$@"; do
  case $list in
    run) packages+=("${run_packages[@]}") ;;
    test) packages+=("${test_packages[@]}") ;;
    cross) packages+=("${cross_packages[@]}") ;;
    *) echo "usage: install-deps.sh run [test] [cross]" >&2; exit 2 ;;
  esac
done
if [ ${#packages[@]} -eq 0 ]; then
  echo "usage: install-deps.sh run [test] [cross]" >&2
  exit 2
fi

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
