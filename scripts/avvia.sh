#!/usr/bin/env bash
# Builds the program and starts it on the embedded database in ./locale of the checkout,
# filled with the demo shop the first time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dipendenze.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEDA_TESTS=OFF >/dev/null
cmake --build build -- --quiet
mkdir -p locale
# The first start opens on the demo shop.
[ -f locale/ZEDABOX.sqlite ] || ./build/zeda-admin --cartella "$PWD/locale" demo
exec ./build/zeda --cartella "$PWD/locale" "$@"
