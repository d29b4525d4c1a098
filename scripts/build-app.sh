#!/usr/bin/env bash
# Builds what the user runs: edition 4, optimised with debug information
# (RelWithDebInfo), without the tests, into build/app, showing the build's
# progress:
#   bash scripts/build-app.sh [-DNAME=value ...] [target ...]
# Builds Kuptol4, Zarpel, the signing library and the shipped database, which
# lands beside the programs only when no kuptol.mdb is there; more targets
# (the benchmark programs) when named. The tests keep their own builds
# (scripts/test-all.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build/app
options=()
targets=()
for arg in "$@"; do
  case "$arg" in
    -D*) options+=("$arg") ;;
    *) targets+=("$arg") ;;
  esac
done
cmake -S . -B "$dir" -DKUPTOL_EDITION=4 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUPTOL_TESTS=OFF \
  ${options[@]+"${options[@]}"} > /dev/null
cmake --build "$dir" -j "$(nproc)" --target Kuptol4 Zarpel melvix32 kuptol_db ${targets[@]+"${targets[@]}"}
