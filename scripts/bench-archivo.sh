#!/usr/bin/env bash
# Benchmark, not a test: the information file of a large agent (2,000
# mandataries, about 60,000 rows across the nine tables) written by the
# program's own code, beside the sqlite3 command line exporting the same rows
# with "|" between the fields, on the same machine. Prints both times (best of
# five) and their ratio.
#   bash scripts/bench-archivo.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

# The writer as built for the user (build/app, scripts/build-app.sh), on a copy
# of the shipped database: the user's kuptol.mdb is not touched.
dir=build/app
bash scripts/build-app.sh -DKUPTOL_BENCH=ON bench_archivo > /dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
[ -n "${KEEP_DB:-}" ] && trap - EXIT && echo "work: $work"
db="$work/kuptol.mdb"
cp "$dir/share/kuptol.mdb" "$db"
mkdir "$work/ENVIO"

# The schema of editions 3.5 and 4, then the agent.
sqlite3 "$db" <<'SQL'
alter table AA add Aduana1 smallint; alter table AA add Aduana2 smallint;
alter table AA add Aduana3 smallint; alter table AA add NoAduanasAut smallint;
alter table AA add SinHistorico smallint; alter table Mandatarios add SinHistorico smallint;
create table Versiones(CveVer smallint, Nombre char(30), VPrin smallint, VSec smallint, VRev smallint);
insert into Versiones values (1, 'KUPTOL', 3, 0, 0), (2, 'KUPTOL', 3, 5, 0);
begin;
insert into AA values (1234, 'JUAN', 'PEREZ', 'LOPEZ', 'PELJ700101AB1', 'PELJ700101HDFRPN01', 0, 20, 16, 40, 24, 3, 0);
with recursive n(i) as (select 1 union all select i + 1 from n where i < 6)
  insert into Domicilios_AA select i, '09', 15, 'AV JUAREZ ' || i, '10', '', 'CENTRO', '06000', '5551234567', '' from n;
with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000)
  insert into Mandatarios select printf('MAND%014d', i), printf('MAND%09d', i), 'NOMBRE ' || i, 'PATERNO', 'MATERNO',
    2, '', 1, 1, 0 from n;
with recursive n(i) as (select 0 union all select i + 1 from n where i < 3999)
  insert into Domicilios_MM select printf('MAND%014d', i / 2 + 1), '14', 39, 'CALLE ' || i, '5', 'A', 'COLONIA',
    '44100', '3312345678', '', i % 2 + 1 from n;
with recursive n(i) as (select 0 union all select i + 1 from n where i < 9999)
  insert into Aduanas_MM select printf('MAND%014d', i / 5 + 1), 10 + i % 5 from n;
with recursive n(i) as (select 0 union all select i + 1 from n where i < 19999)
  insert into Pedimentos_MM select printf('MAND%014d', i / 10 + 1), 10 + i % 5, printf('%07d', i),
    date('2000-01-01', '+' || (i % 365) || ' days') from n;
with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000)
  insert into Historico_AA select printf('HIST%09d', i), printf('HIST%014d', i), 'NOMBRE ' || i, 'PATERNO', 'MATERNO'
    from n;
with recursive n(i) as (select 0 union all select i + 1 from n where i < 7999)
  insert into Periodos_H_AA select printf('HIST%014d', i / 4 + 1), 20, date('1995-01-01', '+' || (i % 300) || ' days'),
    date('1999-12-31') from n;
with recursive n(i) as (select 0 union all select i + 1 from n where i < 13999)
  insert into Periodos_H_MM select printf('MAND%014d', i / 7 + 1), 16, 1 + i % 4000,
    date('2001-03-01', '+' || (i % 300) || ' days'), date('2004-01-15') from n;
commit;
SQL
rows=0
for t in AA Domicilios_AA Mandatarios Domicilios_MM Aduanas_MM Pedimentos_MM Historico_AA Periodos_H_AA Periodos_H_MM; do
  rows=$((rows + $(sqlite3 "$db" "select count(*) from $t")))
done

# The same rows, with the same tags and fields, through the sqlite3 command line.
export_sql="
select 'AA', 1234, Nombre, ApPaterno, ApMaterno, RFC, CURP, Adscripcion, Aduana1, Aduana2, Aduana3, NoAduanasAut from AA;
select 'Domicilios_AA', 1234, * from Domicilios_AA;
select 'Mandatarios', 1234, CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, Acreditacion, Operando from Mandatarios;
select 'Domicilios_MM', 1234, * from Domicilios_MM;
select 'Aduanas_MM', 1234, * from Aduanas_MM;
select 'Pedimentos_MM', 1234, * from Pedimentos_MM;
select 'Historico_AA', 1234, * from Historico_AA;
select 'Periodos_H_AA', 1234, * from Periodos_H_AA;
select 'Periodos_H_MM', 1234, * from Periodos_H_MM;"
best=""
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  sqlite3 -separator '|' -newline $'\r\n' "$db" "$export_sql" > "$work/sqlite3.txt"
  ms=$(( ($(date +%s%N) - start) / 1000 ))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
sqlite_ms=$(awk -v us="$best" 'BEGIN { printf "%.1f", us / 1000 }')

kuptol_ms=$("$dir/bench/bench_archivo" "$db" "$work/ENVIO" 5)

lines_k=$(wc -l < "$work/ENVIO/1234.txt")
lines_s=$(wc -l < "$work/sqlite3.txt")
echo "rows: $rows (information file: $lines_k lines; sqlite3 export: $lines_s lines)"
echo "information file (Kuptol4's writer): $kuptol_ms ms"
echo "sqlite3 -separator '|':              $sqlite_ms ms"
awk -v k="$kuptol_ms" -v s="$sqlite_ms" 'BEGIN { printf "ratio: %.2f (goal: at most 1.50)\n", k / s }'
