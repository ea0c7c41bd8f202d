#!/usr/bin/env bash
# The web app's browser test: serves WEB_DIR on 127.0.0.1 and drives the system's chromium with
# puppeteer-core at a phone viewport. Screenshots and figures go to OUT_DIR.
#   tests/web/run.sh [WEB_DIR] [OUT_DIR]        (defaults build/web, build/web-test)
set -euo pipefail
cd "$(dirname "$0")/../.."
web_dir=${1:-build/web}
out_dir=${2:-build/web-test}
[ -f "$web_dir/letterloom.html" ] || { echo "test-web: no web app in $web_dir (make web)" >&2; exit 1; }
NODE_PATH=$(scripts/web/test-deps.sh)
export NODE_PATH
node tests/web/browser_test.js "$web_dir" "$out_dir"
