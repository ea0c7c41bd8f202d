#!/usr/bin/env bash
# The web app's benchmark: start-up, size, idle and drag figures in headless chromium at no, 4x and
# 6x CPU throttling, and a Lighthouse run (bench/web/bench_web.js), written as JSON and a table into
# OUT_DIR.
#   bench/web/run.sh [WEB_DIR] [OUT_DIR]        (defaults build/web, build/bench-web)
# BENCH_RATES (default 1,4,6) and BENCH_RUNS (default 3) choose the rates and the runs per rate;
# BENCH_LIGHTHOUSE=0 leaves Lighthouse out.
set -euo pipefail
cd "$(dirname "$0")/../.."
web_dir=${1:-build/web}
out_dir=${2:-build/bench-web}
[ -f "$web_dir/letterloom.html" ] || { echo "bench-web: no web app in $web_dir (make web)" >&2; exit 1; }
NODE_PATH=$(scripts/web/test-deps.sh)
export NODE_PATH
if [ "${BENCH_LIGHTHOUSE:-1}" != 0 ]; then
  LIGHTHOUSE=$(scripts/web/lighthouse-deps.sh)
  export LIGHTHOUSE
fi
node bench/web/bench_web.js "$web_dir" "$out_dir"
