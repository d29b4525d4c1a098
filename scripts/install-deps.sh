#!/usr/bin/env bash
# Installs what building and testing KUPTOL needs on Debian (run as root, or
# with sudo available). Does nothing when everything is already there.
set -euo pipefail

# qt6-translations-l10n: the toolkit's own texts (file dialog, context menus) in Spanish.
PACKAGES=(cmake g++ make qt6-base-dev qt6-translations-l10n libgl-dev libsqlite3-dev libgtest-dev libssl-dev openssl
          sqlite3 fontconfig fonts-dejavu-core)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
