#!/usr/bin/env bash
# Builds every edition (4, 3.5, 3.0) and runs every test of each, headless.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh || exit 1

export QT_QPA_PLATFORM=offscreen
unset QT_QPA_PLATFORMTHEME
status=0
for edition in 4 3.5 3.0; do
  echo "=== Edition $edition"
  dir="build/ed${edition//./}"
  if ! bash scripts/build.sh "$edition" > "build-ed${edition//./}.log" 2>&1; then
    cat "build-ed${edition//./}.log"
    echo "Edition $edition: build failed"
    status=1
    continue
  fi
  rm -f "build-ed${edition//./}.log"
  ctest --test-dir "$dir" -j "$(nproc)" --output-on-failure --timeout 120 || status=1
done
exit $status
