#!/usr/bin/env bash
# The unpacked package as a player runs it: the game in ROOT finds its data without --assets, draws
# the same screens as the build tree's game does from the source tree, and the installed boards
# pass the installed board tool.
# Usage: installed_game.sh ROOT BUILD_TREE_GAME SOURCE_ASSETS WORK
set -euo pipefail
root=$(cd "$1" && pwd -P)  # the game resolves its own path, links included
built=$2 source_assets=$3 work=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
game=$root/usr/games/letterloom
tool=$root/usr/bin/letterloom-boards
data=$root/usr/share/games/letterloom
rm -rf "$work"
mkdir -p "$work"
cd "$work"  # nowhere near the source tree

for program in "$game" "$tool"; do [ -x "$program" ] || fail "$program is not an installed program"; done
for file in usr/share/man/man6/letterloom.6.gz usr/share/man/man1/letterloom-boards.1.gz \
  usr/share/doc/letterloom/copyright usr/share/doc/letterloom/changelog.gz; do
  [ -f "$root/$file" ] || fail "the package has no $file"
done
grep -q '^License: OFL-1.1$' "$root/usr/share/doc/letterloom/copyright" || fail "the copyright file lacks the fonts' licence"

# Every asset folder is installed whole, less the makers' files (the exclusions of packaging/).
diff -r --brief --exclude='*.py' --exclude='*.sh' --exclude='*.md' --exclude=LICENSE --exclude=board_seeds.json \
  "$source_assets" "$data" || fail "the installed data is not the source tree's assets folder"

# Each game names the folder it reads: the installed one its own data, the build tree's the source.
"$game" --help > help-installed.txt
grep -qF "(default: $data)" help-installed.txt || fail "the installed game does not read $data: $(grep -- --assets help-installed.txt)"
"$built" --help > help-built.txt
grep -qF "(default: $source_assets)" help-built.txt || fail "the build tree's game does not read $source_assets"

# The main screen and a level (its board read from the installed files), drawn offscreen by both.
shoot() {  # NAME PROGRAM [SCRIPT]
  local name=$1 program=$2
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" --data-dir "$work/data-$name" \
    --screenshot "$work/$name.png" --frames 60 "${@/#/--script=}" 2> "$work/$name.log" ||
    fail "$program --screenshot failed: $(cat "$work/$name.log")"
  if grep -E 'Cannot|Could not load' "$work/$name.log"; then fail "$name: the game missed a file"; fi
}
for screen in main game; do
  script=()
  [ $screen = game ] && script=("click:main.play;wait:0.6")
  shoot installed-$screen "$game" "${script[@]}"
  shoot built-$screen "$built" "${script[@]}"
  # The clock starts at the real time, so allow a few pixels for it (0.1 %).
  differing=$(compare -metric AE "installed-$screen.png" "built-$screen.png" null: 2>&1 || true)
  total=$(identify -format '%[fx:w*h]' "built-$screen.png")
  [[ $differing =~ ^[0-9]+$ ]] || fail "cannot compare the $screen screens: $differing"
  ((differing * 1000 <= total)) || fail "the installed game's $screen screen differs in $differing of $total pixels"
  echo "$screen screen: $differing of $total pixels differ"
done

# The installed boards are every level of the installed catalogue, and all valid.
boards=$(find "$data/resources/WordGameBoardFiles" -type f ! -name '.*' | wc -l)
((boards > 0)) || fail "no boards installed"
"$tool" check --scene "$data/scene.json" > check.txt || fail "letterloom-boards check: $(cat check.txt)"
grep -qx "$boards board files checked, no problems" check.txt || fail "check did not read the $boards boards: $(cat check.txt)"
cat check.txt
