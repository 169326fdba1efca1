#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test, the end-to-end ones included. Exits non-zero when a test fails or
# none ran.
set -euo pipefail
cd "$(dirname "$0")"

packages=(g++ cmake ninja-build libncurses-dev libgtest-dev libbenchmark-dev tmux)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
  if [[ $(id -u) -eq 0 ]]; then
    apt-get update -qq && apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing packages; install them with: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_BENCH=ON >/dev/null
ninja -C build-check

jobs=$(nproc 2>/dev/null || echo 2)
((jobs > 4)) && jobs=4
cd build-check
ctest --output-on-failure --no-tests=error -j "$jobs" "$@"
