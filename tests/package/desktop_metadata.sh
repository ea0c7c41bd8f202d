#!/usr/bin/env bash
# What the desktop reads from the unpacked package: the desktop entry, the AppStream metainfo (with
# the entry and icons it names) and the hicolor icons at each size.
# Usage: desktop_metadata.sh ROOT
set -euo pipefail
root=$1
id=com.quillmoorgames.letterloom
fail() { echo "FAIL: $*" >&2; exit 1; }

entry=$root/usr/share/applications/$id.desktop
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
grep -qx 'Exec=/usr/games/letterloom' "$entry" || fail "the entry does not start /usr/games/letterloom"
grep -qx "Icon=$id" "$entry" || fail "the entry does not name the icon $id"

appstreamcli validate --no-net --pedantic --explain "$root/usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate-tree --no-net --pedantic --explain "$root"

for size in 48 64 128 256 512; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] ||
    fail "$icon is $(identify -format '%m %wx%h' "$icon")"
done
