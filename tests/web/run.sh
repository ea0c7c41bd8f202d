#!/usr/bin/env bash
# The web app's browser tests: each serves WEB_DIR on 127.0.0.1 and drives the system's chromium
# with puppeteer-core at a phone viewport. Screenshots and figures go to OUT_DIR. Every test runs;
# the status is 1 when any failed.
#   tests/web/run.sh [WEB_DIR] [OUT_DIR]        (defaults build/web, build/web-test)
# WEB_TEST_ONLY=name,... runs only those cases of each test (see harness.js).
set -euo pipefail
cd "$(dirname "$0")/../.."
web_dir=${1:-build/web}
out_dir=${2:-build/web-test}
[ -f "$web_dir/letterloom.html" ] || { echo "test-web: no web app in $web_dir (make web)" >&2; exit 1; }
NODE_PATH=$(scripts/web/test-deps.sh)
export NODE_PATH
mkdir -p "$out_dir"
failed=()
for test in browser_test shell_test storage_test; do
  echo "test-web: --- $test"
  node "tests/web/$test.js" "$web_dir" "$out_dir" || failed+=("$test")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "test-web: FAILED: ${failed[*]}" >&2
  exit 1
fi
