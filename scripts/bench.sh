#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them on SQLite and on a throwaway PostgreSQL 15
# server, then prints one table. The SQLite data set is built once and kept in bench-dati/.
#   ZEDA_BENCH_ARTICOLI / ZEDA_BENCH_MOVIMENTI          size on SQLite (100000 / 2000000)
#   ZEDA_BENCH_PG_ARTICOLI / ZEDA_BENCH_PG_MOVIMENTI    size on PostgreSQL (20000 / 400000)
#   extra arguments go to the benchmark program (e.g. --benchmark_filter=Cerca)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dipendenze.sh test
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEDA_BENCH=ON -DZEDA_TESTS=OFF >/dev/null
cmake --build build-bench -- --quiet
dati="$PWD/bench-dati"
mkdir -p "$dati/sqlite" "$dati/postgres"

ZEDA_BENCH_CARTELLA="$dati/sqlite" \
  build-bench/bench/zeda_bench --benchmark_out="$dati/sqlite.json" --benchmark_out_format=json "$@" >&2

# The cluster and its log live in a folder of their own under /tmp, which the postgres user can
# write whoever owns the checkout; the PostgreSQL data set is therefore built again on every run.
pgbin=/usr/lib/postgresql/15/bin
pgdir=$(mktemp -d /tmp/zeda-bench-pg.XXXXXX)
chown postgres "$pgdir"
ferma() {
  runuser -u postgres -- "$pgbin/pg_ctl" -D "$pgdir/data" -m fast stop >/dev/null 2>&1
  rm -rf "$pgdir"
}
trap ferma EXIT
runuser -u postgres -- "$pgbin/initdb" -D "$pgdir/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >/dev/null
porta=56432
while (exec 3<>/dev/tcp/127.0.0.1/$porta) 2>/dev/null; do porta=$((porta + 1)); done
runuser -u postgres -- "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/log" -w \
  -o "-k $pgdir -h 127.0.0.1 -p $porta -c shared_buffers=512MB" start >/dev/null || { cat "$pgdir/log"; exit 1; }
articoli_pg="${ZEDA_BENCH_PG_ARTICOLI:-20000}"
movimenti_pg="${ZEDA_BENCH_PG_MOVIMENTI:-400000}"
archivio="zeda_bench_${articoli_pg}_${movimenti_pg}"
psql -h 127.0.0.1 -p $porta -U postgres -tAc "SELECT 1 FROM pg_database WHERE datname = '$archivio'" | grep -q 1 \
  || psql -h 127.0.0.1 -p $porta -U postgres -qc "CREATE DATABASE $archivio"
ZEDA_BENCH_CARTELLA="$dati/postgres" ZEDA_BENCH_PGHOST=127.0.0.1 ZEDA_BENCH_PGPORT=$porta \
  ZEDA_BENCH_ARTICOLI="$articoli_pg" ZEDA_BENCH_MOVIMENTI="$movimenti_pg" \
  build-bench/bench/zeda_bench --benchmark_out="$dati/postgres.json" --benchmark_out_format=json "$@" >&2

python3 - "$dati/sqlite.json" "$dati/postgres.json" <<'PY'
import json, sys
motori = [json.load(open(f)) for f in sys.argv[1:]]
def misura(b):
    return f"{b['real_time']:.3f} {b['time_unit']}"
nomi = []
for m in motori:
    for b in m["benchmarks"]:
        if b["name"] not in nomi:
            nomi.append(b["name"])
righe = [["benchmark"] + [m["context"].get("motore", "?") for m in motori]]
for n in nomi:
    riga = [n]
    for m in motori:
        trovato = [b for b in m["benchmarks"] if b["name"] == n]
        riga.append(misura(trovato[0]) if trovato else "-")
    righe.append(riga)
larghezze = [max(len(r[i]) for r in righe) for i in range(len(righe[0]))]
for r in righe:
    print(" | ".join(c.ljust(l) for c, l in zip(r, larghezze)))
PY
