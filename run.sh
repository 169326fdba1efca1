#!/usr/bin/env bash
# Installs what building and running need (when missing), builds, installs
# the programs and their data into build/stage (as a package would), makes
# the demo folder ready with kv init and starts the launcher kv in it.
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)

bash tools/ensure_packages.sh run

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_BENCH=OFF >/dev/null
ninja -C build
cmake --install build --prefix "$top/build/stage" >/dev/null

export PATH="$top/build/stage/bin:$PATH"
kv init demo
cd "$top/demo"
exec kv "$@"
