#!/usr/bin/env bash
# Installs what is needed, builds what the user runs (scripts/build-app.sh:
# edition 4, optimised, no tests, in build/app) and starts Kuptol4 from
# build/app/bin, where its kuptol.mdb and ENVIO folder live. Without a display
# it builds, says so and ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bin=build/app/bin

# The programs used to run from the tests' build folder: the database used
# there comes along the first time, so that nothing captured is left behind.
if [ ! -e "$bin/kuptol.mdb" ] && [ -f build/ed4/bin/kuptol.mdb ]; then
  mkdir -p "$bin"
  cp -p build/ed4/bin/kuptol.mdb "$bin/kuptol.mdb"
  echo "Copied the database of build/ed4/bin into $bin."
fi

bash scripts/build-app.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Kuptol4 is a desktop program and there is no display here (DISPLAY is not set)." >&2
  echo "It is built in $bin: start $bin/Kuptol4 from a desktop session." >&2
  exit 1
fi
exec "$bin/Kuptol4"
