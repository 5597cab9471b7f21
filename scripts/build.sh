#!/usr/bin/env bash
# Configures and builds. Usage: scripts/build.sh [--sanitize] [--game] [--dir DIR] [extra cmake args...]
# --game builds the game's executables only (tessaryn, tessaryn-validate), not the tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >&2

dir=build
args=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize)
      # Line tables are all a sanitizer report needs; full debug info made it the largest build by far.
      args+=(-DTESS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
        -DTESS_BUILD_BENCH=OFF)
      dir=build-sanitize ;;
    --game) targets=(--target tessaryn tessaryn-validate) ;;
    --dir) dir="$2"; shift ;;
    *) args+=("$1") ;;
  esac
  shift
done
[ "${CI:-}" = "true" ] && args+=(-DTESS_WERROR=ON)

# Build output goes to stderr: callers read the build folder from the last line of stdout.
cmake -S . -B "$dir" -G Ninja "${args[@]}" >&2
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}" >&2
echo "$dir"
