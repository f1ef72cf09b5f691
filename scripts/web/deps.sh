#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_image, SDL2_ttf with freetype, SDL2_mixer, SQLite, zlib,
# libpng, libdeflate) from Debian's source packages with the emscripten toolchain, once, into a cache folder
# outside the checkout, so that every clone on the machine reuses them:
#   $GT_WEB_CACHE (default /var/cache/glowtown-web)/<key>/prefix/{include,lib}
# The key is made of the toolchain's version, the source packages' versions and this script, so a
# changed version or recipe builds afresh beside the old one. Prints the prefix on its last line.
# Nothing is fetched but Debian's source packages: emscripten's own ports are never used.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
self="$here/scripts/web/deps.sh"
cache_root="${GT_WEB_CACHE:-/var/cache/glowtown-web}"
jobs="${GT_WEB_JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emcc's optimizer needs Debian's acorn
packages=(zlib libdeflate libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer sqlite3)

log() { echo "web deps: $*" >&2; }

# apt-get source needs deb-src entries: add them for the suites the machine already uses, once.
ensure_deb_src() {
  if apt-get source --print-uris -qq zlib 2>/dev/null | grep -q '\.dsc'; then return; fi
  local src=/etc/apt/sources.list.d/glowtown-deb-src.sources
  log "enabling deb-src for the configured Debian suites ($src)"
  local sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ "$f" == "$src" ]] && continue
    grep -q 'debian' "$f" || continue
    sed -n '/^Types:/s/.*/Types: deb-src/p; /^Types:/!p' "$f"
    echo
  done | "${sudo_cmd[@]}" tee "$src" >/dev/null
  if [[ -f /etc/apt/sources.list ]]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/glowtown-deb-src.list >/dev/null || true
  fi
  "${sudo_cmd[@]}" apt-get update -qq
}

# Every version of a source package that the archive lists, newest first. A mirror may list a version
# (a security update) whose files it does not serve, so fetching falls back to the next one.
source_versions_of() {
  apt-cache showsrc --only-source "$1" | awk '/^Version:/ { print $2 }' | sort -u |
    while read -r v; do echo "$v"; done | sort -r -V
}

ensure_deb_src
emcc_version="$(emcc --version | head -n 1)"
# What is on offer decides which build is wanted; the versions actually fetched are remembered beside
# it, so a warm cache is found without fetching anything.
offer=""
for p in "${packages[@]}"; do offer+="$p $(source_versions_of "$p" | tr '\n' ' ')"$'\n'; done
offer_key="$( { echo "$emcc_version"; echo "$offer"; cat "$self"; } | sha256sum | cut -c1-16)"
mkdir -p "$cache_root"
if [[ -f "$cache_root/offer-$offer_key" ]]; then
  key="$(cat "$cache_root/offer-$offer_key")"
  if [[ -f "$cache_root/$key/ready" ]]; then
    log "cached: $cache_root/$key"
    echo "$cache_root/$key/prefix"
    exit 0
  fi
fi

mkdir -p "$cache_root"
work="$(mktemp -d "$cache_root/.build-XXXXXX")"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$work/src"
cd "$work/src"
versions=""
for p in "${packages[@]}"; do
  got=""
  for v in $(source_versions_of "$p"); do
    if apt-get source -qq "$p=$v" >"$work/src/$p.fetch.log" 2>&1; then got="$v"; break; fi
    rm -rf "$work/src/$p"-* "$work/src/$p"_*
  done
  [[ -n "$got" ]] || { cat "$work/src/$p.fetch.log" >&2; log "cannot fetch the source of $p"; exit 1; }
  versions+="$p=$got"$'\n'
done
key="$( { echo "$emcc_version"; echo "$versions"; cat "$self"; } | sha256sum | cut -c1-16)"
dest="$cache_root/$key"
if [[ -f "$dest/ready" ]]; then  # the same sources were built before under another offer
  echo "$key" >"$cache_root/offer-$offer_key"
  log "cached: $dest"
  echo "$dest/prefix"
  exit 0
fi
log "building into $dest (${jobs} jobs): $(echo $versions)"
srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""
export CFLAGS="-O2"
export CXXFLAGS="-O2"
host=(--host=wasm32-unknown-emscripten --prefix="$prefix" --disable-shared --enable-static)
step() { log "$1"; }
quiet() { "$@" >"$work/last.log" 2>&1 || { tail -n 40 "$work/last.log" >&2; exit 1; }; }

step zlib  # its CMake wants a file Debian's package removed: its own configure
cd "$(srcdir zlib)"
quiet emconfigure ./configure --static --prefix="$prefix"
quiet emmake make -j"$jobs" libz.a
quiet emmake make install

step libdeflate  # the game's PNG encoder: pictures and snapshots are encoded on the main thread here
cd "$(srcdir libdeflate)"
quiet emmake make -j"$jobs" libdeflate.a CC=emcc AR=emar
cp libdeflate.a "$prefix/lib/"
cp libdeflate.h "$prefix/include/"
cat >"$prefix/lib/pkgconfig/libdeflate.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: libdeflate
Description: DEFLATE compression (browser build)
Version: $(srcdir libdeflate | sed 's/.*libdeflate-//')
Libs: -L\${libdir} -ldeflate
Cflags: -I\${includedir}
PC

step libpng
cd "$(srcdir libpng1.6)"
quiet emconfigure ./configure "${host[@]}" --disable-hardware-optimizations \
  CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib"
quiet emmake make -j"$jobs" libpng16.la
quiet emmake make install-libLTLIBRARIES install-nodist_pkgincludeHEADERS install-pkgincludeHEADERS \
  install-pkgconfigDATA install-header-links install-library-links

step freetype  # with zlib, as the fonts' compressed tables need
cd "$(srcdir freetype)"
quiet emconfigure ./configure "${host[@]}" --with-zlib=yes --with-bzip2=no --with-png=no --with-harfbuzz=no \
  --with-brotli=no ZLIB_CFLAGS="-I$prefix/include" ZLIB_LIBS="$prefix/lib/libz.a"
quiet emmake make -j"$jobs"
quiet emmake make install

step SDL2
cd "$(srcdir libsdl2)"
quiet emconfigure ./configure "${host[@]}" --disable-assembly --disable-threads --disable-cpuinfo
quiet emmake make -j"$jobs"
quiet emmake make install

# Debian's sources of the SDL2 satellites come without a configure script: their CMake, found by path.
satellite() {
  local src="$1"; shift
  quiet emcmake cmake -S "$src" -B "$src/web-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DBUILD_SHARED_LIBS=OFF "$@"
  quiet cmake --build "$src/web-build" -j "$jobs"
  quiet cmake --install "$src/web-build"
}

step SDL2_image  # SVG through its own loader; PNG pictures go through libpng in the game itself
satellite "$(srcdir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF

step SDL2_ttf
satellite "$(srcdir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

step SDL2_mixer  # the game's sounds are synthesized: no decoders
satellite "$(srcdir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF

# Their CMake installs no pkg-config files for this platform: the game finds all its libraries that way.
for lib in SDL2_image:2.6.3 SDL2_ttf:2.20.1 SDL2_mixer:2.6.2; do
  cat >"$prefix/lib/pkgconfig/${lib%%:*}.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: ${lib%%:*}
Description: ${lib%%:*} (browser build)
Version: ${lib##*:}
Requires: sdl2
Libs: -L\${libdir} -l${lib%%:*}
Cflags: -I\${includedir}/SDL2
PC
done
[[ -f "$prefix/lib/pkgconfig/libpng.pc" ]] || cp "$prefix/lib/pkgconfig/libpng16.pc" "$prefix/lib/pkgconfig/libpng.pc"

step SQLite  # the amalgamation is generated with the host's compiler and tclsh, then compiled for the browser
cd "$(srcdir sqlite3)"
mkdir -p host-build && cd host-build
quiet ../configure --disable-tcl --disable-readline
quiet make -j"$jobs" sqlite3.c
quiet emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -c sqlite3.c -o sqlite3.o
quiet emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
cp sqlite3.h sqlite3ext.h "$prefix/include/"
sqlite_version="$(grep -m1 '#define SQLITE_VERSION ' sqlite3.h | cut -d'"' -f2)"
cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SQLite
Description: SQL database engine (browser build)
Version: $sqlite_version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
PC

# nlohmann_json is headers only: Debian's copy serves both builds.
mkdir -p "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

# The prefix was written under the work folder's name: .pc files name it, so point them at the final one.
{ grep -rl "$work" "$prefix/lib" "$prefix/bin" --include='*.pc' --include='*.la' --include='*.cmake' \
    --include='*-config' 2>/dev/null || true; } | xargs -r sed -i "s#$work#$dest#g"
echo "$versions" >"$work/versions.txt"
rm -rf "$work/src"
touch "$work/ready"
rm -rf "$dest"
mv "$work" "$dest"
trap - EXIT
echo "$key" >"$cache_root/offer-$offer_key"
log "ready: $dest"
echo "$dest/prefix"
