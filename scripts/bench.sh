#!/usr/bin/env bash
# Speed of Kuptol4 against a floor measured in the same run (nothing here is a
# test; nothing depends on it):
#   bash scripts/bench.sh [pairs]        (default 15 pairs)
# Measures the build the user runs (build/app, scripts/build-app.sh), with the
# benchmark programs added, on a copy of the shipped database (the user's
# kuptol.mdb is not touched), then runs interleaved pairs and prints medians
# and ratios:
#   - start: process start to its first window mapped, Kuptol4 (the start
#     window frmInicio) against Desnudo, a Qt Widgets program showing one label;
#   - peak memory (VmHWM) half a second after the main window is mapped
#     (Kuptol4: after "&Continuar") against Desnudo's with its label shown;
#   - grid: one row's selection and one row's removal (each with the repaint
#     that follows) in a grid of 10,000 rows against one of 1,000.
# Without a DISPLAY it starts its own Xvfb with a window manager (openbox), so
# that the main window is maximized as on a desktop; both programs run on the
# same display.
set -euo pipefail
cd "$(dirname "$0")/.."
pares="${1:-15}"

bash scripts/install-deps.sh
faltan=()
command -v Xvfb > /dev/null || faltan+=(xvfb)
command -v sqlite3 > /dev/null || faltan+=(sqlite3)
command -v openbox > /dev/null || faltan+=(openbox)
if [ ${#faltan[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${faltan[@]}" xauth > /dev/null
fi

dir=build/app
bash scripts/build-app.sh -DKUPTOL_BENCH=ON Desnudo sonda bench_rejilla > /dev/null

trabajo="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
limpia() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  rm -rf "$trabajo"
}
trap limpia EXIT

if [ -z "${DISPLAY:-}" ]; then
  pantalla=:$((90 + RANDOM % 100))
  Xvfb "$pantalla" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$pantalla
  sleep 1
  openbox > /dev/null 2>&1 &
  wm_pid=$!
  sleep 1
fi
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$trabajo/run}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The programs side by side, with an agent stored so that the start goes
# straight from the start window to the main window.
cp "$dir/bin/Kuptol4" "$dir/bench/Desnudo" "$dir/share/kuptol.mdb" "$trabajo/"
sqlite3 "$trabajo/kuptol.mdb" \
  "insert into AA values (1234, 'JUAN', 'PEREZ', 'LOPEZ', 'PELJ700101AB1', 'PELJ700101HDFRPN01', 0, 47)"
sonda="$dir/bench/sonda"
rejilla="$dir/bench/bench_rejilla"

# One measurement, tried again when the display failed it.
mide() {
  local salida
  for _ in 1 2 3; do
    if salida="$("$@" 2> /dev/null)"; then
      echo "$salida"
      return
    fi
    sleep 0.2
  done
  echo "medida fallida: $*" >&2
  exit 1
}

# A warm-up pair (the first start also upgrades the database's schema).
mide "$sonda" "$trabajo/Desnudo" > /dev/null
mide "$sonda" "$trabajo/Kuptol4" 2 > /dev/null

: > "$trabajo/desnudo" ; : > "$trabajo/kuptol"
: > "$trabajo/mil" ; : > "$trabajo/diezmil"
for ((i = 1; i <= pares; i++)); do
  if ((i % 2)); then
    mide "$sonda" "$trabajo/Desnudo" >> "$trabajo/desnudo"
    mide "$sonda" "$trabajo/Kuptol4" 2 >> "$trabajo/kuptol"
    QT_QPA_PLATFORM=offscreen mide "$rejilla" 1000 >> "$trabajo/mil"
    QT_QPA_PLATFORM=offscreen mide "$rejilla" 10000 >> "$trabajo/diezmil"
  else
    mide "$sonda" "$trabajo/Kuptol4" 2 >> "$trabajo/kuptol"
    mide "$sonda" "$trabajo/Desnudo" >> "$trabajo/desnudo"
    QT_QPA_PLATFORM=offscreen mide "$rejilla" 10000 >> "$trabajo/diezmil"
    QT_QPA_PLATFORM=offscreen mide "$rejilla" 1000 >> "$trabajo/mil"
  fi
done

# The median of one column of a file.
mediana() { awk -v c="$2" '{print $c}' "$1" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
razon() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

d_ini=$(mediana "$trabajo/desnudo" 1); k_ini=$(mediana "$trabajo/kuptol" 1)
d_mem=$(mediana "$trabajo/desnudo" 2); k_mem=$(mediana "$trabajo/kuptol" 2)
s1=$(mediana "$trabajo/mil" 1); s10=$(mediana "$trabajo/diezmil" 1)
b1=$(mediana "$trabajo/mil" 2); b10=$(mediana "$trabajo/diezmil" 2)

echo "Medians of $pares interleaved pairs (goal in brackets)"
printf '%-44s %10s %10s %7s\n' "" "floor" "Kuptol4" "ratio"
printf '%-44s %8s ms %7s ms %6sx  (<= 1.2)\n' "start to the start window shown" "$d_ini" "$k_ini" "$(razon "$k_ini" "$d_ini")"
printf '%-44s %7s kB %7s kB %6sx  (<= 1.3)\n' "peak memory at the main window" "$d_mem" "$k_mem" "$(razon "$k_mem" "$d_mem")"
printf '%-44s %10s %10s %7s\n' "" "1,000" "10,000" "ratio"
printf '%-44s %8s us %7s us %6sx  (<= 1.5)\n' "grid: select one row" "$s1" "$s10" "$(razon "$s10" "$s1")"
printf '%-44s %8s us %7s us %6sx  (<= 1.5)\n' "grid: remove one row" "$b1" "$b10" "$(razon "$b10" "$b1")"
