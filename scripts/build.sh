#!/usr/bin/env bash
# Configures and builds. Usage: scripts/build.sh [--sanitize] [--dir DIR] [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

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

cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
echo "$dir"
