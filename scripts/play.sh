#!/usr/bin/env bash
# Builds and plays the game; runs headless when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(bash scripts/build.sh | tail -n 1)
extra=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running headless for 600 frames."
  extra=(--headless --frames 600)
fi
exec "$dir/app/tessaryn" "${extra[@]}" "$@"
