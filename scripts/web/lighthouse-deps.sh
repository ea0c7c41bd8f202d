#!/usr/bin/env bash
# Installs Lighthouse (it uses the system's chromium and downloads no browser) into a cache outside
# the clone, once; prints the path of its command-line program.
set -euo pipefail
cache=${LETTERLOOM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/letterloom}
dir="$cache/node-lighthouse-12.8.2"
if [ ! -f "$dir/node_modules/lighthouse/package.json" ]; then
  mkdir -p "$dir"
  echo "bench-web: installing lighthouse into $dir" >&2
  (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent lighthouse@12.8.2 >&2)
fi
echo "$dir/node_modules/lighthouse/cli/index.js"
