#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang, AddressSanitizer and UBSan (in build-fuzz), then runs each
# for a fixed time on its checked-in corpus, several at once. New inputs go to build-fuzz/corpus/<harness>, crash
# reproducers to build-fuzz/artifacts/; a crash found is copied into fuzz/corpus/<harness> once it is mended.
#
# Usage: scripts/fuzz.sh [--time SECONDS] [--jobs N] [--build-only] [harness...]
#   --time      seconds per harness (default 20); 0 only replays the corpus
#   --jobs      harnesses run at once (default: the number of cores)
# Prints one line per harness: executions, coverage (edges) and features; exits 1 when any harness failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh clang libclang-rt-14-dev >&2

seconds=20
jobs=$(nproc)
build_only=0
harnesses=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) seconds="$2"; shift ;;
    --jobs) jobs="$2"; shift ;;
    --build-only) build_only=1 ;;
    *) harnesses+=("$1") ;;
  esac
  shift
done
dir=build-fuzz
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in fuzz/*.cpp; do
    name=$(basename "$f" .cpp)
    [ "$name" = FuzzSupport ] || harnesses+=("$name")
  done
fi

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESS_SANITIZE=ON \
  -DTESS_BUILD_FUZZ=ON -DTESS_BUILD_TESTS=OFF -DTESS_BUILD_BENCH=OFF >&2
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build "$dir" --parallel "$jobs" --target "${targets[@]}" >&2
[ "$build_only" = 1 ] && exit 0

mkdir -p "$dir/artifacts" "$dir/logs"
run_one() {
  local h=$1 dir=$2 seconds=$3
  mkdir -p "$dir/corpus/$h" "fuzz/corpus/$h"
  local args=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1
    -artifact_prefix="$dir/artifacts/$h-")
  if [ "$seconds" = 0 ]; then
    args+=(-runs=0)
  else
    args+=(-max_total_time="$seconds")
  fi
  if ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$dir/fuzz/fuzz_$h" "${args[@]}" "$dir/corpus/$h" "fuzz/corpus/$h" >"$dir/logs/$h.log" 2>&1; then
    status=ok
  else
    status=FAILED
  fi
  local runs cov ft
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/logs/$h.log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$dir/logs/$h.log" | tail -n 1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$dir/logs/$h.log" | tail -n 1 | cut -d' ' -f2)
  printf '%-14s %-6s executions %-9s coverage %-6s features %s\n' "$h" "$status" "${runs:-?}" "${cov:-?}" "${ft:-?}"
  [ "$status" = ok ] || { tail -n 40 "$dir/logs/$h.log" >&2; return 1; }
}
export -f run_one
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$dir" "$seconds"
