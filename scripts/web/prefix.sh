#!/usr/bin/env bash
# Installs the web toolchain (Debian's emscripten, chromium for the browser test) and builds SDL2,
# freetype, SDL2_ttf, SDL2_mixer and SDL2_image for wasm from Debian's source packages into a prefix
# kept outside the clone, so every later web build reuses it. Prints the prefix path on stdout.
#
# Built for what the page needs and no more: SDL without joysticks, haptics, sensors, power or
# locale; freetype with only the TrueType driver, its hinting and its renderer; SDL_image with PNG
# and SVG only; SDL_mixer with WAV and its own Ogg Vorbis decoder (on the stb_vorbis of Debian's
# libstb source, see stb_vorbis_sdl.h). What the start-up waits for (SDL, freetype, SDL_image) is
# built for speed (-O2); the mixer and SDL_ttf, thin or off the start-up path, for size.
#
# The prefix folder is named after a key made of this script, the emcc version and the source
# package versions: a change to any of them builds a fresh prefix; an unchanged machine builds once.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${LETTERLOOM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/letterloom}
jobs=${JOBS:-$(nproc)}
log() { echo "web-prefix: $*" >&2; }

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# apt and dpkg are shared with other builds on the machine: wait for the lock instead of failing.
apt_retry() {
  local i
  for i in $(seq 1 60); do
    # stdout carries only the prefix path: apt's chatter goes to stderr.
    if DEBIAN_FRONTEND=noninteractive $sudo "$@" >&2; then return 0; fi
    log "apt busy or failed, retrying ($i)"
    sleep 5
  done
  return 1
}

packages=(emscripten dpkg-dev chromium nodejs npm python3 cmake make brotli)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# A node from another repository may stand in for Debian's (npm comes with it).
if command -v node >/dev/null && command -v npm >/dev/null; then
  kept=()
  for p in "${missing[@]}"; do [ "$p" = nodejs ] || [ "$p" = npm ] || kept+=("$p"); done
  missing=("${kept[@]}")
fi
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  apt_retry apt-get update -qq
  apt_retry apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Source packages: a deb-src entry for the suites the binary packages come from.
src_list=/etc/apt/sources.list.d/letterloom-deb-src.sources
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2'; then
  log "adding deb-src entries ($src_list)"
  cat <<'SRC' | $sudo tee "$src_list" >/dev/null
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  apt_retry apt-get update -qq
fi

export NODE_PATH=/usr/share/nodejs
srcpkgs=(libsdl2 freetype libsdl2-ttf libsdl2-mixer libsdl2-image libstb)
versions=$(for p in "${srcpkgs[@]}"; do
  apt-cache showsrc "$p" | awk '/^Version:/ {print $2}' | sort -V | tail -1
done | tr '\n' ' ')
emver=$(emcc --version 2>/dev/null | head -1)
# Only the build recipe below (from the "# recipe" line on) and the decoder shim go into the key,
# not the set-up above.
key=$( { sed -n '/^# recipe$/,$p' "$0"; cat "$here/stb_vorbis_sdl.h"; echo "$versions"; echo "$emver"; } |
  sha256sum | cut -c1-12)
prefix="$cache/wasm-prefix-$key"

# The header-only libraries the game uses, copied in with their CMake files so that a build that
# looks only inside the prefix finds them (the host's /usr/include must not reach the wasm build).
add_headers() {
  local dir
  for dir in nlohmann CLI; do
    [ -d "$1/include/$dir" ] || cp -r "/usr/include/$dir" "$1/include/$dir"
  done
  mkdir -p "$1/share/cmake"
  for dir in nlohmann_json CLI11; do
    [ -d "$1/share/cmake/$dir" ] || cp -r "/usr/share/cmake/$dir" "$1/share/cmake/$dir"
  done
}

if [ -f "$prefix/.complete" ]; then
  add_headers "$prefix"
  echo "$prefix"
  exit 0
fi

# recipe
work="$cache/wasm-src-$key"
rm -rf "$work" "$prefix.partial"
mkdir -p "$work" "$prefix.partial"
log "building the wasm prefix in $prefix (sources in $work)"
cd "$work"
for p in "${srcpkgs[@]}"; do
  apt-get source -qq --download-only "$p" >/dev/null 2>&1 || apt-get source -qq --download-only "$p" >/dev/null
done
for dsc in *.dsc; do dpkg-source -x --no-check "$dsc" >/dev/null 2>&1; done

find_src() { find "$work" -maxdepth 1 -type d -name "$1-*" | sort | head -1; }

# A project configured for the prefix being built; everything static, looked up only in the prefix.
em_build() {
  local name=$1 src=$2
  shift 2
  log "$name"
  emcmake cmake -S "$src" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix.partial" \
    -DCMAKE_PREFIX_PATH="$prefix.partial" -DCMAKE_FIND_ROOT_PATH="$prefix.partial" "$@" \
    >"$work/$name.configure.log" 2>&1 || { tail -40 "$work/$name.configure.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >"$work/$name.build.log" 2>&1 \
    || { tail -40 "$work/$name.build.log" >&2; exit 1; }
  cmake --install "$work/build-$name" >/dev/null
}

# SDL2_image's config file asks for PNG even with the stb backend: an empty target satisfies it.
png_shim="$work/png-shim.cmake"
echo 'if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()' >"$png_shim"

speed=(-DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG")
size=(-DCMAKE_BUILD_TYPE=MinSizeRel)

em_build sdl2 "$(find_src libsdl2)" "${speed[@]}" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_LOCALE=OFF

# The game's fonts are TrueType: the other font drivers, the monochrome rasteriser and the
# signed-distance renderer are left out of the module list (and so out of the link).
freetype_src=$(find_src freetype)
cat >"$freetype_src/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
em_build freetype "$freetype_src" "${speed[@]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
em_build ttf "$(find_src libsdl2-ttf)" "${size[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF

# SDL_mixer's own Ogg Vorbis decoder: Debian's source has the decoder's glue, not the decoder.
mixer_src=$(find_src libsdl2-mixer)
mkdir -p "$mixer_src/src/codecs/stb_vorbis"
cp "$(find_src libstb)/stb_vorbis.c" "$mixer_src/src/codecs/stb_vorbis/stb_vorbis_impl.h"
cp "$here/stb_vorbis_sdl.h" "$mixer_src/src/codecs/stb_vorbis/stb_vorbis.h"
em_build mixer "$mixer_src" "${size[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
em_build image "$(find_src libsdl2-image)" "${speed[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DCMAKE_PROJECT_INCLUDE="$png_shim"

cp "$png_shim" "$prefix.partial/png-shim.cmake"
add_headers "$prefix.partial"
touch "$prefix.partial/.complete"
rm -rf "$prefix"
mv "$prefix.partial" "$prefix"
rm -rf "$work"
log "done"
echo "$prefix"
