#!/usr/bin/env bash
# Installs every Debian package Quillet builds, runs and tests with.
# Meant for a fresh Debian 12 machine as root; quick when all is there.
set -euo pipefail

packages=(
  # build and tests
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  # toolkit
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins
  # Qt's own texts (file dialogs, Yes/No/Cancel, colour and page dialogs) in Chinese
  qt6-translations-l10n
  libgl-dev libxkbcommon-dev
  # X11 services (key grabs, window list)
  libxcb1-dev libxcb-xfixes0-dev
  # file formats, ciphers
  zlib1g-dev libdeflate-dev libjpeg-dev libcrypto++-dev libgif-dev libimagequant-dev libemf2svg-dev
  # text recognition (the library and its English and Chinese data)
  libtesseract-dev tesseract-ocr-eng tesseract-ocr-chi-sim
  # fonts
  fonts-noto-cjk fonts-dejavu-core
  # Wayland services (screen-copy, clipboard) and the portal client
  libwayland-dev qt6-wayland
  # headless Wayland desktop for the Wayland tests: compositor, reference
  # screenshots, keys, clipboard, the desktop portal on a private bus
  sway grim wtype wl-clipboard dbus procps
  xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk pipewire wireplumber
  # virtual display for the editor and its end-to-end tests
  xvfb xauth xdotool openbox imagemagick x11-utils xclip
  # counting the pages of printed PDFs in the tests
  poppler-utils
  # the installed layout's checks and the Debian package (cpack -G DEB)
  desktop-file-utils appstream libxml2-utils groff-base dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=sudo; else
    echo "install-deps: missing packages (${missing[*]}) and not root" >&2; exit 1
  fi
else
  SUDO=
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
