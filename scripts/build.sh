#!/usr/bin/env bash
# Builds one edition: scripts/build.sh [4|3.5|3.0]  ->  build/ed<edition>/bin
set -euo pipefail
cd "$(dirname "$0")/.."
edition="${1:-4}"
dir="build/ed${edition//./}"
cmake -S . -B "$dir" -DKUPTOL_EDITION="$edition" -DCMAKE_BUILD_TYPE=Debug > /dev/null
cmake --build "$dir" -j "$(nproc)"
echo "$dir/bin"
