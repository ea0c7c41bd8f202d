#!/usr/bin/env bash
# Installs puppeteer-core (it drives the system's chromium and downloads no browser) into a cache
# outside the clone, once; prints the node_modules folder to put on NODE_PATH.
set -euo pipefail
cache=${LETTERLOOM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/letterloom}
dir="$cache/node-puppeteer-core-22"
if [ ! -f "$dir/node_modules/puppeteer-core/package.json" ]; then
  mkdir -p "$dir"
  echo "web-test: installing puppeteer-core into $dir" >&2
  (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent puppeteer-core@22 >&2)
fi
echo "$dir/node_modules"
