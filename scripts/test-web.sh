#!/usr/bin/env bash
# The web part of the test command: builds the browser version (scripts/build-web.sh) and plays it in a
# real browser (tests/web/smoke.js: Debian's chromium driven by playwright-core). Installs what is missing:
# chromium, emscripten and Node.js from Debian, playwright-core from npm into the cache folder outside the
# checkout (never a browser of its own: the Debian chromium is used by its path). The smoke test prints
# one result line; it is skipped (exit 0) only where the browser cannot start, and any other failure
# fails this script.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cache_root="${GT_WEB_CACHE:-/var/cache/glowtown-web}"
start=$(date +%s)

need=()
for pkg in chromium; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || need+=("$pkg")
done
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
if ((${#need[@]})); then
  echo "installing: ${need[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  # A browser that cannot be installed is a browser that cannot start: the smoke test then says so.
  { "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq &&
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
      --no-install-recommends "${need[@]}" >/dev/null; } ||
    echo "could not install ${need[*]}"
fi

"$here/scripts/build-web.sh"
built=$(date +%s)

# The newest releases want Node.js 20; the distribution's own Node.js is 18, which an older one serves.
playwright_version=1.66.1
node_major="$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)"
((node_major >= 20)) || playwright_version=1.49.1
modules="$cache_root/npm-playwright-core-$playwright_version"
# Installed once per version, under a lock (several checkouts' test runs share the cache), and marked
# complete only after npm finished, so an interrupted install is made again.
mkdir -p "$cache_root"
(
  flock 9
  if [[ ! -f "$modules/installed" ]]; then
    rm -rf "$modules"
    mkdir -p "$modules"
    # No browser download: the package's install step fetches none, and the Debian chromium is used.
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error --prefix "$modules" \
      "playwright-core@$playwright_version" >/dev/null
    touch "$modules/installed"
  fi
) 9>"$cache_root/.npm.lock"
status=0
NODE_PATH="$modules/node_modules" CHROMIUM="${CHROMIUM:-$(command -v chromium || true)}" \
  node "$here/tests/web/smoke.js" "$here/build/web/site" || status=$?
end=$(date +%s)
echo "web part: $((end - start)) s (build $((built - start)) s, browser test $((end - built)) s)"
exit "$status"
