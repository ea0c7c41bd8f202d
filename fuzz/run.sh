#!/usr/bin/env bash
# Runs every fuzz target for a bounded time and fails when any of them finds a crash, a leak, a
# hang or a broken property.
#
#   fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]
#
# Each target starts from its seeds in fuzz/corpus/<target> (the scene targets also from the shipped
# assets/scene.json) and collects what it learns in BUILD_DIR/corpus/<target>. That folder is
# emptied first, so a run takes SECONDS and no more; with FUZZ_KEEP=1 it is kept and the run goes on
# from there (replaying it first, which for the game-driving targets takes minutes once it has
# grown). Inputs that fail are written to BUILD_DIR/artifacts/; replay one with
#   BUILD_DIR/fuzz_<target> FILE
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-20}
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(board_file save_file save_play play_state scene_data scene_play prefs)

dict_of() {
  case $1 in
    board_file) echo board ;;
    save_file | save_play) echo save ;;
    scene_data | scene_play) echo scene ;;
    prefs) echo prefs ;;
    *) echo none ;;  # binary inputs: no tokens
  esac
}

mkdir -p "$build/artifacts"
failed=()
for target in "${targets[@]}"; do
  binary=$build/fuzz_$target
  if [ ! -x "$binary" ]; then
    echo "fuzz: $binary is missing (build the fuzz project first)" >&2
    failed+=("$target")
    continue
  fi
  corpus=$build/corpus/$target
  [ "${FUZZ_KEEP:-0}" = 1 ] || rm -rf "$corpus"
  mkdir -p "$corpus"
  # libFuzzer never deletes what it wrote: shrink a grown corpus to the inputs that still add coverage.
  if [ "$(ls "$corpus" | wc -l)" -gt 1000 ]; then
    rm -rf "$corpus.merge" && mkdir -p "$corpus.merge"
    if "$binary" -merge=1 -timeout=30 "$corpus.merge" "$corpus" >"$build/artifacts/$target.merge.log" 2>&1; then
      rm -rf "$corpus" && mv "$corpus.merge" "$corpus"
    else
      rm -rf "$corpus.merge"
    fi
  fi
  case $target in scene_*) cp "$root/assets/scene.json" "$corpus/shipped-scene.json" ;; esac
  log=$build/artifacts/$target.log
  echo "fuzz: $target for ${seconds}s"
  dict=()
  [ "$(dict_of "$target")" = none ] || dict=(-dict="$root/fuzz/dict/$(dict_of "$target").dict")
  "$binary" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$build/artifacts/$target-" \
    "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  if [ $status -ne 0 ]; then
    echo "fuzz: $target FAILED (exit $status) after ${runs:-?} runs; log: $log" >&2
    grep -E 'property failed|ERROR: |SUMMARY: |Test unit written' "$log" | head -8 >&2
    failed+=("$target")
  else
    echo "fuzz: $target ok: ${runs:-?} runs, ${coverage:-cov: ?}, corpus $(ls "$corpus" | wc -l) inputs"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failures in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target ran without a finding"
