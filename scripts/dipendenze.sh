#!/usr/bin/env bash
# Installs the Debian packages the build (and, with "test", the suite) needs; quiet when all are there.
set -euo pipefail
pacchetti=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev libxlsxwriter-dev zlib1g-dev)
if [ "${1:-}" = test ]; then
  pacchetti+=(libgtest-dev libgmock-dev libbenchmark-dev postgresql qpdf poppler-utils socat python3-openpyxl zbar-tools)
fi
mancanti=()
for p in "${pacchetti[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || mancanti+=("$p")
done
[ ${#mancanti[@]} -eq 0 ] && exit 0
echo "Installo: ${mancanti[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${mancanti[@]}" >/dev/null
