#!/usr/bin/env bash
# Builds the browser version of the game (WebAssembly, no threads) into build/web/site:
#   index.html (our own page), glowtown.js, glowtown.wasm, glowtown.data (art, sounds, scenes, stories, font)
# Installs what is missing (Debian's emscripten and build tools), builds the libraries once from Debian's
# source packages into a cache outside the checkout (scripts/web/deps.sh), then the game. Serve the folder
# with any static web server, for example
#   python3 -m http.server 8761 --bind 127.0.0.1 --directory build/web/site
# and open http://127.0.0.1:8761/
#   GT_WEB_CACHE=DIR   the cache folder (default /var/cache/glowtown-web); GT_WEB_JOBS=N   parallel jobs
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cache_root="${GT_WEB_CACHE:-/var/cache/glowtown-web}"
jobs="${GT_WEB_JOBS:-$(nproc)}"
export GT_WEB_CACHE="$cache_root" GT_WEB_JOBS="$jobs"

need=()
for pkg in emscripten dpkg-dev tcl ccache cmake ninja-build fonts-dejavu-core nlohmann-json3-dev; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || need+=("$pkg")
done
if ((${#need[@]})); then
  echo "installing: ${need[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  # Another checkout's test run may be installing at the same time: wait for the package lock.
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${need[@]}" >/dev/null
fi
# emcc's JavaScript optimizer needs Debian's acorn, which a Node.js from elsewhere does not see by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# Test runs of several checkouts may start at once: one builds the libraries, the others wait and reuse them.
mkdir -p "$cache_root"
prefix="$(flock "$cache_root/.deps.lock" "$here/scripts/web/deps.sh" | tail -n 1)"

# The game's objects are cached beside the libraries, so a fresh clone on this machine compiles little.
export CCACHE_DIR="$cache_root/ccache"
export CCACHE_BASEDIR="$here"
export CCACHE_NOHASHDIR=1
build="$here/build/web"
emcmake cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGT_WEB_PREFIX="$prefix" -DGT_JUMBO=ON \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DGT_WERROR=OFF \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$build" -j "$jobs" --target glowtown

site="$build/site"
mkdir -p "$site"
for f in index.html glowtown.js glowtown.wasm glowtown.data; do cp "$build/app/$f" "$site/$f"; done
gzip_total=0
for f in "$site"/*; do gzip_total=$((gzip_total + $(gzip -9 -c "$f" | wc -c))); done
echo "browser build: $site ($(du -sk "$site" | cut -f1) KB, $((gzip_total / 1024)) KB gzip)"
