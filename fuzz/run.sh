#!/usr/bin/env bash
# Fuzzes every harness for SECONDS (default 60) with libFuzzer: builds
# fuzz/ with clang into build-fuzz/, then runs the harnesses side by side
# (as many at once as there are cores), each starting from its seed corpus
# in fuzz/corpus/<harness>/ and growing a working corpus in
# build-fuzz/corpus/<harness>/, with fuzz/<harness>.dict as its dictionary
# where there is one. A finding leaves its input in
# build-fuzz/findings/<harness>/ and makes the script fail. At the end it
# prints the executions of each harness.
#   fuzz/run.sh [SECONDS] [HARNESS...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: fuzz/run.sh [SECONDS] [HARNESS...]" >&2; exit 2; }

bash tools/ensure_packages.sh test
# Absolute paths throughout: a harness may change its folder while it
# runs, and libFuzzer writes findings and new corpus units by these names.
top=$PWD
out=$top/build-fuzz
cmake -S fuzz -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
ninja -C "$out"

harnesses=("$@")
if ((${#harnesses[@]} == 0)); then
  for binary in "$out"/bin/*_fuzz; do
    name=$(basename "$binary")
    harnesses+=("${name%_fuzz}")
  done
fi

jobs=$(nproc 2>/dev/null || echo 2)
run_one() {
  local name=$1
  mkdir -p "$out/corpus/$name" "$out/findings/$name" "$out/logs"
  # The sanitizers stop at the first fault; libFuzzer keeps the input.
  local result=0 dictionary=()
  [[ -f fuzz/$name.dict ]] && dictionary=(-dict="$top/fuzz/$name.dict")
  "$out/bin/${name}_fuzz" "${dictionary[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$out/findings/$name/" \
    "$out/corpus/$name" "$top/fuzz/corpus/$name" >"$out/logs/$name.log" 2>&1 || result=$?
  echo "$result" >"$out/logs/$name.status"
}

# Findings of this run are those newer than this mark; older ones stay
# where they are for whoever is looking into them.
mkdir -p "$out/logs"
touch "$out/logs/run-start"
running=0
for name in "${harnesses[@]}"; do
  [[ -x $out/bin/${name}_fuzz ]] || { echo "no harness $name" >&2; exit 2; }
  rm -f "$out/logs/$name.status"
  run_one "$name" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=0
printf '%-16s %12s  %s\n' harness executions result
for name in "${harnesses[@]}"; do
  found=$(find "$out/findings/$name" -type f -newer "$out/logs/run-start" 2>/dev/null | head -n 1)
  if [[ $(cat "$out/logs/$name.status" 2>/dev/null) == 0 && -z $found ]]; then
    result=ok
  else
    result="FINDING (see $out/logs/$name.log${found:+, input $found})"
    failed=1
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/logs/$name.log" | tail -1)
  printf '%-16s %12s  %s\n' "$name" "${executions:-?}" "$result"
done
exit "$failed"
