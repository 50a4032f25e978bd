#!/usr/bin/env bash
# Builds with the sanitizers and runs the whole suite on SQLite, then the database tests
# again on a throwaway PostgreSQL 15 server of its own.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/dipendenze.sh test || exit 1
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEDA_SANITIZE=ON -DZEDA_BENCH=ON >/dev/null || exit 1
cmake --build build-test -- --quiet || exit 1

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== SQLite"
ctest --test-dir build-test --output-on-failure -j2
esito_sqlite=$?

pgbin=/usr/lib/postgresql/15/bin
pgdir=$(mktemp -d /tmp/zeda-pg.XXXXXX)
chown postgres "$pgdir"
ferma() {
  runuser -u postgres -- "$pgbin/pg_ctl" -D "$pgdir/data" -m immediate stop >/dev/null 2>&1
  rm -rf "$pgdir"
}
trap ferma EXIT
porta=55432
while (exec 3<>/dev/tcp/127.0.0.1/$porta) 2>/dev/null; do porta=$((porta + 1)); done
runuser -u postgres -- "$pgbin/initdb" -D "$pgdir/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >/dev/null || exit 1
runuser -u postgres -- "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/log" -w \
  -o "-k $pgdir -h 127.0.0.1 -p $porta -c fsync=off" start >/dev/null || { cat "$pgdir/log"; exit 1; }

echo "== PostgreSQL (127.0.0.1:$porta)"
ZEDA_TEST_PGHOST=127.0.0.1 ZEDA_TEST_PGPORT=$porta ZEDA_TEST_PGUSER=postgres \
  ctest --test-dir build-test --output-on-failure -j2 -L db
esito_pg=$?

[ $esito_sqlite -eq 0 ] && [ $esito_pg -eq 0 ]
