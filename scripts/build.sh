#!/usr/bin/env bash
# Configures and builds. Usage: scripts/build.sh [--sanitize] [--dir DIR] [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >&2

dir=build
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) args+=(-DTESS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DTESS_BUILD_BENCH=OFF); dir=build-sanitize ;;
    --dir) dir="$2"; shift ;;
    *) args+=("$1") ;;
  esac
  shift
done
[ "${CI:-}" = "true" ] && args+=(-DTESS_WERROR=ON)

# Build output goes to stderr: callers read the build folder from the last line of stdout.
cmake -S . -B "$dir" -G Ninja "${args[@]}" >&2
cmake --build "$dir" --parallel "$(nproc)" >&2
echo "$dir"
