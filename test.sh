#!/usr/bin/env bash
# Installs what building and testing need (when missing), builds with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, the
# end-to-end ones included. Exits non-zero when a test fails or none ran.
set -euo pipefail
cd "$(dirname "$0")"

bash tools/ensure_packages.sh test

cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_BENCH=ON >/dev/null
ninja -C build-check

jobs=$(nproc 2>/dev/null || echo 2)
((jobs > 4)) && jobs=4
cd build-check
ctest --output-on-failure --no-tests=error -j "$jobs" "$@"
