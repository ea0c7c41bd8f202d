#!/usr/bin/env bash
# End-to-end: the real letterloom binary in a real window under Xvfb, driven with xdotool.
# Presses PLAY, traces the first word of the board and releases, then checks that the save file
# records the word as found. Then resizes the window live (and presses Escape) and checks that only
# the shown screen is in view. Then, with the local configuration server, checks the banner and the
# interstitial after a completed level, closed with the mouse. Between the two, the stats panel, a
# comfort switch, keyboard play, a tapped word, UNDO and SHARE (read back from the clipboard). Also
# takes screenshots.
#   tests/e2e/run.sh BUILD_DIR
set -euo pipefail
build=${1:-build/release}
root=$(cd "$(dirname "$0")/../.." && pwd)
bin="$root/$build/src/app/letterloom"
[ -x "$bin" ] || { echo "e2e: $bin not built"; exit 1; }

work=$(mktemp -d)
out="$root/$build/e2e"
mkdir -p "$out"
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  [ -n "${second:-}" ] && kill "$second" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=$("$(dirname "$0")/../../scripts/free-display")
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo -display "$display" >/dev/null 2>&1 || { echo "e2e: Xvfb did not start"; exit 1; }
export DISPLAY=$display SDL_AUDIODRIVER=dummy

dump="$work/ui.json"
start_game() {  # what the run is for, then the game's options: starts it and finds its window
  local what=$1
  shift
  rm -f "$dump"
  "$bin" --assets "$root/assets" --size 540x960 --ui-dump "$dump" "$@" >"$work/game.log" 2>&1 &
  game=$!
  wid=""
  for _ in $(seq 1 100); do
    wid=$(xdotool search --name '^Letterloom$' 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && [ -s "$dump" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "e2e: no window for $what"; cat "$work/game.log"; exit 1; }
}
start_game "the first run" --data-dir "$work/data"

# Reads a value from the UI dump (window coordinates, y down).
q() { python3 -c "import json,sys; d=json.load(open('$dump')); print($1)"; }
press_and_trace() {  # press on the first unfound word's first tile and drag across it; no release
  local points p x y s prev_x prev_y
  mapfile -t points < <(q "'\n'.join('%d %d' % (p[0], p[1]) for p in d['solution'][0]['points'])")
  read -r x y <<<"${points[0]}"
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
  sleep 0.05
  # Move in small steps so every tile on the way is entered.
  prev_x=$x; prev_y=$y
  for p in "${points[@]:1}"; do
    read -r x y <<<"$p"
    for s in 1 2 3 4; do
      xdotool mousemove --window "$wid" $(( prev_x + (x - prev_x) * s / 4 )) $(( prev_y + (y - prev_y) * s / 4 ))
      sleep 0.02
    done
    prev_x=$x; prev_y=$y
  done
}
trace_every_word() {  # trace and release every word left on the board, until the overlay comes
  while [ "$(q "len(d['solution'])")" -gt 0 ]; do
    press_and_trace
    xdotool mouseup 1
    sleep 0.1
    wait_for "not d['animating'] or d['overlay']"
    [ "$(q "d['overlay']")" = "True" ] && break
  done
}
wait_for() {  # wait until the python expression over d is true
  for _ in $(seq 1 100); do
    [ "$(python3 -c "import json; d=json.load(open('$dump')); print(bool($1))" 2>/dev/null)" = "True" ] && return 0
    sleep 0.1
  done
  echo "e2e: timed out waiting for: $1"; cat "$work/game.log"; cat "$dump"; exit 1
}

wait_for "d['screen']=='main' and 'main.play' in d['buttons']"
read -r px py < <(q "' '.join(str(int(v)) for v in d['buttons']['main.play'])")
xdotool mousemove --window "$wid" "$px" "$py" mousedown 1 sleep 0.05 mouseup 1

wait_for "d['screen']=='game' and not d['animating'] and len(d['solution'])>0"
word=$(q "d['solution'][0]['word']")
press_and_trace
sleep 0.1
import -window "$wid" "$out/e2e_selection.png" 2>/dev/null || true
xdotool mouseup 1
sleep 1

import -window "$wid" "$out/e2e_game.png" 2>/dev/null || true
save="$work/data/save.dat"
[ -f "$save" ] || { echo "e2e: no save file"; cat "$work/game.log"; exit 1; }
python3 - "$save" "$word" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
word = sys.argv[2]
m = re.search(r'"words":\[([^\]]*)\],"foundWords":\[([^\]]*)\]', text)
assert m, "no play state in the save file"
words = [w.strip('"') for w in m.group(1).split(",")]
found = m.group(2).split(",")
assert word in words, f"{word} not among {words}"
assert found[words.index(word)] == "True", f"{word} not recorded as found: {found}"
print(f"e2e: '{word}' recorded as found in save.dat")
PY

# A second game on the same data folder is turned away: with a display it says so in a message
# box (closed here with Return) and on stderr, and exits 1 without touching the save; a screenshot
# run there is refused too, while one on a folder of its own still works beside the running game.
before=$(sha256sum "$save")
"$bin" --data-dir "$work/data" --assets "$root/assets" --size 540x960 >"$work/second.log" 2>&1 &
second=$!
box=""
for _ in $(seq 1 100); do
  # (xdotool's name search misses the box's UTF-8 title; xwininfo lists it)
  box=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Letterloom is already running".*/\1/p' | head -n 1)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || { echo "e2e: no message box for the second game"; cat "$work/second.log"; exit 1; }
import -window "$box" "$out/e2e_second_instance.png" 2>/dev/null || true
xdotool key --window "$box" Return
rc=0; wait "$second" || rc=$?
[ "$rc" = 1 ] || { echo "e2e: the second game exited $rc, expected 1"; cat "$work/second.log"; exit 1; }
grep -q "Letterloom is already running with the data folder $work/data (process $game)" "$work/second.log" ||
  { echo "e2e: the second game did not say why"; cat "$work/second.log"; exit 1; }
rc=0; "$bin" --data-dir "$work/data" --assets "$root/assets" --screenshot "$work/refused.png" --frames 2 \
  >"$work/second.log" 2>&1 || rc=$?
[ "$rc" = 1 ] && [ ! -e "$work/refused.png" ] || { echo "e2e: a screenshot run on the game's folder was not refused"; exit 1; }
"$bin" --data-dir "$work/own" --assets "$root/assets" --screenshot "$work/own.png" --frames 2 >"$work/second.log" 2>&1 ||
  { echo "e2e: a screenshot run on its own folder failed"; cat "$work/second.log"; exit 1; }
[ "$(sha256sum "$save")" = "$before" ] || { echo "e2e: the turned-away games changed the save"; exit 1; }
echo "e2e: a second game on the same data folder is turned away with a message; one on its own folder runs"

# Live resizes: every screen follows the new size at once. A parked screen that kept the old width
# would put its controls into view, so only the shown screen's controls may be on screen.
only_shown() {  # prefix of the shown screen's control names
  wait_for "all(n.startswith('$1') for n in d['buttons']) and len(d['buttons'])>0"
}
shot() {  # the window as the display shows it (it sits at the top-left corner)
  local size
  size=$(q "'%dx%d' % tuple(d['size'])")
  import -window root -crop "${size}+0+0" +repage "$1" 2>/dev/null || true
}
resize() {  # width height: resize the window and wait until the game has followed
  xdotool windowmove "$wid" 0 0 windowsize "$wid" "$1" "$2"
  wait_for "d['size']==[$1,$2]"
}
wait_for "d['screen']=='game' and not d['animating']"
resize 900 600
only_shown "game."
shot "$out/e2e_game_900x600.png"
read -r bx by < <(q "' '.join(str(int(v)) for v in d['buttons']['game.back'])")
xdotool mousemove --window "$wid" "$bx" "$by" mousedown 1 sleep 0.05 mouseup 1
wait_for "d['screen']=='category_levels' and not d['animating']"
only_shown "levels."
resize 1280 720
only_shown "levels."
# Escape is the back control; smaller than the smallest layout, the window stops at its minimum.
xdotool key --window "$wid" Escape
wait_for "d['screen']=='categories' and not d['animating']"
only_shown "categories."
xdotool windowsize "$wid" 200 300
wait_for "d['size']==[360,560]"
only_shown "categories."
shot "$out/e2e_categories_minimum.png"
resize 360 640
only_shown "categories."
shot "$out/e2e_categories_360x640.png"
resize 540 960
xdotool key --window "$wid" Escape
wait_for "d['screen']=='main' and not d['animating']"
only_shown "main."
shot "$out/e2e_main_540x960.png"
echo "e2e: live resizes (900x600, 1280x720, the minimum, 360x640, 540x960) keep only the shown screen in view"

kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=""

# The player's extras in a real window: the stats panel and a comfort switch with the mouse, Tab and
# Enter into a level, a word tapped tile by tile and submitted with the check control, UNDO after a
# restart, Escape dropping a selection before it goes back, and SHARE after the daily puzzle putting
# its result on the clipboard.
mkdir -p "$work/extras"
start_game "the extras run" --data-dir "$work/extras"
tap() {  # a click at window coordinates
  xdotool mousemove --window "$wid" "$1" "$2" mousedown 1 sleep 0.05 mouseup 1
}
click() {  # a control by its name in the dump
  local cx cy
  read -r cx cy < <(q "' '.join(str(int(v)) for v in d['buttons']['$1'])")
  tap "$cx" "$cy"
}
found_in_save() {  # word: the save file records it as found
  python3 - "$work/extras/save.dat" "$1" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
m = re.search(r'"words":\[([^\]]*)\],"foundWords":\[([^\]]*)\]', text)
words = [w.strip('"') for w in m.group(1).split(",")]
found = m.group(2).split(",")
sys.exit(0 if found[words.index(sys.argv[2])] == "True" else 1)
PY
}
wait_for "d['screen']=='main' and 'main.stats' in d['buttons'] and not d['animating']"
click main.stats
wait_for "'stats.close' in d['buttons']"
import -window "$wid" "$out/e2e_stats.png" 2>/dev/null || true
click stats.close
wait_for "'stats.close' not in d['buttons']"
click main.settings
wait_for "'settings.tapLetters' in d['buttons']"
click settings.tapLetters
sleep 0.2
import -window "$wid" "$out/e2e_settings.png" 2>/dev/null || true
grep -q '"TapLetters":{"i":1}' "$work/extras/prefs.json" || { echo "e2e: Tap letters not stored"; exit 1; }
click settings.close
wait_for "'settings.close' not in d['buttons']"
# Keyboard: Tab twice puts the focus on PLAY (after the settings control), Enter presses it.
xdotool key --window "$wid" Tab
sleep 0.1
xdotool key --window "$wid" Tab
sleep 0.1
xdotool key --window "$wid" Return
wait_for "d['screen']=='game' and not d['animating'] and len(d['solution'])>0"
# Tap letters: the first word's tiles one at a time, then the check control.
word=$(q "d['solution'][0]['word']")
mapfile -t points < <(q "'\n'.join('%d %d' % (p[0], p[1]) for p in d['solution'][0]['points'])")
for p in "${points[@]}"; do
  read -r x y <<<"$p"
  tap "$x" "$y"
  sleep 0.1
done
wait_for "'game.submit' in d['buttons']"
import -window "$wid" "$out/e2e_tapped.png" 2>/dev/null || true
click game.submit
wait_for "'game.submit' not in d['buttons'] and not d['animating']"
found_in_save "$word" || { echo "e2e: the tapped '$word' is not in save.dat"; exit 1; }
# Restart, then UNDO: the word is found again.
click game.restart
wait_for "'game.undo' in d['buttons']"
found_in_save "$word" && { echo "e2e: the restart did not restart"; exit 1; }
import -window "$wid" "$out/e2e_undo.png" 2>/dev/null || true
click game.undo
wait_for "'game.restart' in d['buttons'] and 'game.undo' not in d['buttons']"
found_in_save "$word" || { echo "e2e: UNDO did not put '$word' back"; exit 1; }
# Escape drops a tapped selection first, then goes back.
read -r x y < <(q "' '.join(str(v) for v in d['solution'][0]['points'][0])")
tap "$x" "$y"
wait_for "'game.submit' in d['buttons']"
xdotool key --window "$wid" Escape
wait_for "'game.submit' not in d['buttons']"
[ "$(q "d['screen']")" = "game" ] || { echo "e2e: Escape left the game with a selection"; exit 1; }
xdotool key --window "$wid" Escape
wait_for "d['screen']=='category_levels' and not d['animating']"
xdotool key --window "$wid" Escape
wait_for "d['screen']=='categories' and not d['animating']"
xdotool key --window "$wid" Escape
wait_for "d['screen']=='main' and not d['animating']"
# The daily puzzle, traced with the mouse, then SHARE from the main screen.
click main.daily
wait_for "d['screen']=='game' and not d['animating'] and len(d['solution'])>0"
trace_every_word
wait_for "d['overlay'] and 'complete.share' in d['buttons']"
import -window "$wid" "$out/e2e_daily_complete.png" 2>/dev/null || true
wait_for "d['screen']=='main' and not d['overlay'] and 'main.share' in d['buttons']"
click main.share
sleep 0.3
shared=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
case "$shared" in
  "Letterloom daily"*) ;;
  *) echo "e2e: the clipboard holds no daily result: '$shared'"; exit 1 ;;
esac
echo "e2e: stats panel, Tap letters, keyboard, UNDO and SHARE in a real window"
printf '%s\n' "$shared" | sed 's/^/e2e:   /'

kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=""

# Adverts with the local configuration server: the banner is drawn, the level's completion shows an
# interstitial (the counter is one completion from it), and closing it with the mouse continues.
"$root/scripts/config-server" --port 0 --priority audience >"$work/server.out" 2>"$work/server.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 1 50); do grep -q listening "$work/server.out" 2>/dev/null && break; sleep 0.1; done
url=$(sed -n 's/^listening on //p' "$work/server.out")
[ -n "$url" ] || { echo "e2e: the config server did not start"; cat "$work/server.log"; exit 1; }
mkdir -p "$work/ads"
printf '%s' '{"currentHints":3,"activeCategory":"","activeLevelIndex":0,"ActiveDailyPuzzleIndex":-1,"NextDailyPuzzleAt":"00010101","LevelsToCompleteBeforeAd":1,"savedBoardStates":[],"completedLevels":[]}' >"$work/ads/save.dat"
start_game "the advert run" --data-dir "$work/ads" --config-url "$url/lumacrest/android"
wait_for "d['screen']=='main' and 'ad.banner' in d['buttons']"
import -window "$wid" "$out/e2e_ads_banner.png" 2>/dev/null || true
click main.play
wait_for "not d['advert'] or 'ad.close' in d['buttons']"
if [ "$(q "d['advert']")" = "True" ]; then click ad.close; fi
wait_for "d['screen']=='game' and not d['advert'] and not d['animating'] and len(d['solution'])>0"
# Trace every word of the board.
trace_every_word
wait_for "d['advert'] and d['overlay'] and 'ad.close' in d['buttons']"
import -window "$wid" "$out/e2e_ads_interstitial.png" 2>/dev/null || true
sleep 1.5
[ "$(q "d['overlay']")" = "True" ] || { echo "e2e: the overlay left before the advert closed"; exit 1; }
click ad.close
wait_for "not d['advert'] and not d['overlay'] and d['screen']=='game' and not d['animating']"
import -window "$wid" "$out/e2e_ads_after_close.png" 2>/dev/null || true
grep -q "Interstitial ad did close." "$work/game.log" || { echo "e2e: no close in the log"; cat "$work/game.log"; exit 1; }
echo "e2e: banner drawn, the completion's interstitial closed with the mouse, the game went on"

kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=""
kill "$server" 2>/dev/null || true
echo "e2e: passed"
