#!/usr/bin/env bash
# Runs the checks of .clang-tidy over the system's own sources (not tests or benchmarks); fails on any finding.
# Usage: scripts/check-tidy.sh [BUILD_DIR]   (a configured build folder with compile_commands.json; default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh clang-tidy >&2
dir="${1:-build}"
[ -f "$dir/compile_commands.json" ] || { echo "no $dir/compile_commands.json: configure the build first" >&2; exit 2; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p "$dir" -j "$(nproc)" -quiet "$PWD/(platform|foundation|gamedata|player|weapons|ai|level|frontend|devtools|app)/" \
  > "$log" 2>&1 || status=$?
# Keep the findings; drop the per-file command lines and the counts of warnings the header filter suppressed.
grep -vE '^clang-tidy-[0-9]+ |[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^$' "$log" || true
[ "$status" -eq 0 ] && echo "clang-tidy: no findings"
exit "$status"
