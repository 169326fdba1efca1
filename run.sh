#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo folder with the
# shipped data files and starts the launcher kv in it.
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)

packages=(g++ cmake ninja-build libncurses-dev libgtest-dev libbenchmark-dev tmux)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
  if [[ $(id -u) -eq 0 ]]; then
    apt-get update -qq && apt-get install -y -qq "${missing[@]}"
  else
    echo "Some packages are missing. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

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
