#!/usr/bin/env bash
# Renders the app icons (committed PNGs) from icon.svg and icon-maskable.svg with headless chromium.
set -euo pipefail
cd "$(dirname "$0")"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
sandbox=()
if [ "$(id -u)" -eq 0 ]; then sandbox=(--no-sandbox); fi
shot() {  # svg png
  chromium --headless --disable-gpu "${sandbox[@]}" --hide-scrollbars --default-background-color=00000000 \
    --user-data-dir="$profile" --window-size=512,512 --screenshot="$PWD/$2" "file://$PWD/$1" >/dev/null 2>&1
}
shot icon.svg icon-512.png
shot icon-maskable.svg icon-maskable-512.png
convert icon-512.png -resize 192x192 icon-192.png  # ImageMagick
