#!/usr/bin/env bash
# Builds everything and runs every test. Usage: scripts/test.sh [--sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(bash scripts/build.sh "$@" | tail -n 1)
if [ -x "$dir/app/tessaryn-validate" ]; then
  "$dir/app/tessaryn-validate" assets
fi
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 300
