#!/usr/bin/env bash
# The operator's static build: -DKV_STATIC=ON configures, builds Release,
# and gives three programs that load no shared library at all (no program
# interpreter, no needed library), and the end-to-end review test passes
# with them, so terminfo is still found on the system at run time. cpack
# refuses to package that build, and the sanitizers are refused with it.
# It builds the whole system once more, so it runs as a CI job of its own
# (.ci/static), not in ./test.sh.
#   KV_STATIC_BUILD_DIR  where to build (default: build-static in the source)
#   KV_JOBS              ninja's jobs (default: the processors, at most 8)
set -u
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=${KV_STATIC_BUILD_DIR:-$source_dir/build-static}
jobs=${KV_JOBS:-$(nproc 2>/dev/null || echo 2)}
((jobs > 8)) && jobs=8
export LC_ALL=C.UTF-8
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kv-static.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_STATIC=ON \
  -DKV_TESTS=OFF -DKV_BENCH=OFF >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log"; echo "FAIL: the static build does not configure"; exit 1; }
ninja -C "$build_dir" -j "$jobs" >"$scratch/build.log" 2>&1 ||
  { tail -40 "$scratch/build.log"; echo "FAIL: the static build does not build"; exit 1; }
# The static C library warns at link time of calls that would load shared
# libraries after all (the name service); none may be linked in.
if grep -qi "statically linked applications requires at runtime" "$scratch/build.log"; then
  fail "a program needs shared libraries at run time: $(grep -i 'statically linked' "$scratch/build.log")"
fi

for program in kv kvvr kvtw; do
  binary="$build_dir/bin/$program"
  [[ -x $binary ]] || { fail "$program was not built"; continue; }
  readelf -lW "$binary" | grep -q 'INTERP' && fail "$program names a program interpreter"
  readelf -dW "$binary" | grep -q '(NEEDED)' && fail "$program needs a shared library: $(readelf -dW "$binary" | grep NEEDED)"
done

KV_BIN_DIR="$build_dir/bin" KV_DATA_DIR="$source_dir/data" \
  bash "$source_dir/tests/e2e/review_golden_test.sh" >"$scratch/review.log" 2>&1 ||
  { cat "$scratch/review.log"; fail "the end-to-end review test fails with the static programs"; }

# The Debian package is always built against the system's libraries.
if (cd "$scratch" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/package" \
  >"$scratch/cpack.log" 2>&1); then
  fail "cpack packaged the static build"
fi
compgen -G "$scratch/package/*.deb" >/dev/null && fail "cpack left a package of the static build"
grep -q "KV_STATIC=ON" "$scratch/cpack.log" || fail "cpack does not say why it refuses: $(tail -5 "$scratch/cpack.log")"

if cmake -S "$source_dir" -B "$scratch/sanitized" -G Ninja -DKV_STATIC=ON -DKV_SANITIZE=ON \
  -DKV_TESTS=OFF -DKV_BENCH=OFF >"$scratch/sanitized.log" 2>&1; then
  fail "KV_STATIC with KV_SANITIZE configures"
fi

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
