#!/usr/bin/env bash
# Installs every Debian package Rodanza needs to build, run and test.
# Safe to run again: it only installs what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libpq-dev
  qt6-serialport-dev libqt6serialport6 libgl-dev
  libzint-dev libsodium-dev libsqlite3-dev libxlsxwriter-dev zlib1g-dev
  libbenchmark-dev
  fonts-thai-tlwg libthai0 libthai-data
  xvfb xauth poppler-utils sqlite3 ccache python3-openpyxl
  postgresql postgresql-client
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The printed pages and the tests need the Thai faces in fontconfig's cache; a cache left stale
# by an earlier install shows Thai as empty boxes, so it is made afresh when Laksaman is missing.
font_cache() {
  if command -v fc-list >/dev/null && ! fc-list 2>/dev/null | grep -q Laksaman; then
    fc-cache -f >/dev/null 2>&1 || true
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  font_cache
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
font_cache
