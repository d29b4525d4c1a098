#!/usr/bin/env bash
# Installs what is needed, builds edition 4 and starts Kuptol4.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bin="$(bash scripts/build.sh 4 | tail -n 1)"
exec "$bin/Kuptol4"
