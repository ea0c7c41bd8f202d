#!/usr/bin/env bash
# Builds the web app: the wasm prefix (installed and built once, cached outside the clone), then
# the game with Debian's emscripten into BUILD_DIR, packaged into OUT_DIR.
#   scripts/web/build.sh [BUILD_DIR] [OUT_DIR]     (defaults build/wasm, build/web)
# WEB_LINK_FLAGS adds link options, e.g. --profiling-funcs for a build whose profiles name functions.
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${1:-build/wasm}
out_dir=${2:-build/web}
jobs=${JOBS:-$(nproc)}

prefix=$(scripts/web/prefix.sh)
export NODE_PATH=/usr/share/nodejs
# CMake keeps where it found each package: a build folder configured with another prefix (an older
# recipe) would go on linking that prefix's libraries. Such a folder is configured afresh.
if grep -q "^SDL2_DIR:" "$build_dir/CMakeCache.txt" 2>/dev/null &&
  ! grep -q "^SDL2_DIR:PATH=$prefix/" "$build_dir/CMakeCache.txt"; then
  rm -rf "$build_dir/CMakeCache.txt" "$build_dir/CMakeFiles"
fi
mkdir -p "$out_dir"
out_abs=$(cd "$out_dir" && pwd)
emcmake cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
  -DLETTERLOOM_BUILD_TESTS=OFF -DLETTERLOOM_BUILD_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DLETTERLOOM_WEB_OUT="$out_abs" -DCMAKE_EXE_LINKER_FLAGS="${WEB_LINK_FLAGS:-}" >"$build_dir.configure.log" 2>&1 \
  || { cat "$build_dir.configure.log" >&2; exit 1; }
cmake --build "$build_dir" -j "$jobs"
