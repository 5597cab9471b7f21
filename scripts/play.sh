#!/usr/bin/env bash
# Builds the game's executables (not the tests) and plays the game from its boot scene (the menu, then the levels), or
# the scene given with --scene (--scene ShootingRange: the shooting range); runs
# headless for 600 frames when there is no display and no SDL video driver is named (SDL_VIDEODRIVER=offscreen
# draws without a display, so --screenshot works there).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(bash scripts/build.sh --game | tail -n 1)
extra=()
has_frames=false
for arg in "$@"; do [ "$arg" = "--frames" ] && has_frames=true; done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  # Without a display the run is headless; it stops after 600 frames unless the caller gives its own count.
  if $has_frames; then
    echo "No display found: running headless."
    extra+=(--headless)
  else
    echo "No display found: running headless for 600 frames."
    extra+=(--headless --frames 600)
  fi
fi
exec "$dir/app/tessaryn" "${extra[@]}" "$@"
