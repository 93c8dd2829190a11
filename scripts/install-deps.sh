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

if [ ${#missing[@]} -eq 0 ]; then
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
