#!/usr/bin/env bash
# Builds the web app: the wasm prefix (installed and built once, cached outside the clone), then
# the game with Debian's emscripten into BUILD_DIR, packaged into OUT_DIR.
#   scripts/web/build.sh [BUILD_DIR] [OUT_DIR]     (defaults build/wasm, build/web)
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${1:-build/wasm}
out_dir=${2:-build/web}
jobs=${JOBS:-$(nproc)}

prefix=$(scripts/web/prefix.sh)
export NODE_PATH=/usr/share/nodejs
mkdir -p "$out_dir"
out_abs=$(cd "$out_dir" && pwd)
emcmake cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
  -DLETTERLOOM_BUILD_TESTS=OFF -DLETTERLOOM_BUILD_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DLETTERLOOM_WEB_OUT="$out_abs" >"$build_dir.configure.log" 2>&1 \
  || { cat "$build_dir.configure.log" >&2; exit 1; }
cmake --build "$build_dir" -j "$jobs"
