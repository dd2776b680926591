#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those missing.
# Works as root, or as a normal user through sudo.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config lld
  libgtest-dev libgmock-dev libbenchmark-dev
  # Qt Data Visualization draws the graphs window's surfaces and 3-D bars; its CMake
  # package asks for Qt QML's (qt6-declarative-dev).
  qt6-base-dev qt6-charts-dev qt6-datavisualization-dev qt6-declarative-dev libqt6opengl6-dev libgl-dev libzip-dev qtkeychain-qt6-dev
  # The reports ask for "Arial" by name (Liberation Sans has its metrics); their
  # printed-output check reads a PDF back with pdftotext.
  fonts-liberation2 poppler-utils
  libxlsxwriter-dev liborcus-dev python3-openpyxl
  # The spreadsheet folds case by Unicode with ICU.
  libicu-dev
  # The index database that index workers and the index window share.
  libsqlite3-dev
  # The help window (QtHelp) and the tool that builds its collection (qhelpgenerator).
  qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools libqt6sql6-sqlite
  # The shuffle video editor's sounds (QSoundEffect).
  qt6-multimedia-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg -s "$p" >/dev/null 2>&1; then missing+=("$p"); fi
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
