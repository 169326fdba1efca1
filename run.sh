#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo folder with the
# shipped data files and starts the launcher kv in it.
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)

bash tools/ensure_packages.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_BENCH=OFF >/dev/null
ninja -C build kv kvvr kvtw

demo="$top/demo"
if [[ ! -d "$demo" ]]; then
  mkdir -p "$demo"
  cp -r data/. "$demo/"
  echo "Prepared the demo folder $demo"
fi
cd "$demo"
export PATH="$top/build/bin:$PATH"
exec kv "$@"
