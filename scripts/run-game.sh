#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it.
# With a display it opens the window; without one the game says how to run headless or under automation.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGT_BUILD_TESTS=OFF >/dev/null
cmake --build "$here/build/release" --target glowtown
exec "$here/build/release/app/glowtown" "$@"
