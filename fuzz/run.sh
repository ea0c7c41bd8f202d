#!/usr/bin/env bash
# Runs every fuzz target for a bounded time and fails when any of them finds a crash, a leak, a
# hang or a broken property.
#
#   fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]
#
# Without TARGETs it runs one target per fuzz/fuzz_<target>.cpp (a new source file is picked up by
# itself; a source without its built binary fails the run). Targets run side by side, FUZZ_JOBS at
# a time (default: the number of cores), each for SECONDS, so the whole run takes about
# SECONDS x targets / FUZZ_JOBS.
#
# Each target starts from its seeds in fuzz/corpus/<target> (the scene targets also from the shipped
# assets/scene.json) and collects what it learns in BUILD_DIR/corpus/<target>. That folder is
# emptied first, so a run takes SECONDS and no more; with FUZZ_KEEP=1 it is kept and the run goes on
# from there (replaying it first, which for the game-driving targets takes minutes once it has
# grown). Its token dictionary is fuzz/dict/<target>.dict, or the one of its reader below. Inputs
# that fail are written to BUILD_DIR/artifacts/; replay one with
#   BUILD_DIR/fuzz_<target> FILE
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-20}
shift $(($# < 2 ? $# : 2))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$root"/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name#fuzz_}")
  done
fi
jobs=${FUZZ_JOBS:-$(nproc)}

dict_of() {
  if [ -f "$root/fuzz/dict/$1.dict" ]; then
    echo "$1"
    return
  fi
  case $1 in
    board_file) echo board ;;
    save_file | save_play | save_codec) echo save ;;
    scene_data | scene_play) echo scene ;;
    prefs) echo prefs ;;
    *) echo none ;;  # binary inputs: no tokens
  esac
}

# Runs one target; its report line goes to stdout, its status is the function's.
run_one() {
  local target=$1
  binary=$build/fuzz_$target
  if [ ! -x "$binary" ]; then
    echo "fuzz: $binary is missing (build the fuzz project first)" >&2
    return 1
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
  dict=()
  [ "$(dict_of "$target")" = none ] || dict=(-dict="$root/fuzz/dict/$(dict_of "$target").dict")
  seeds=()
  [ -d "$root/fuzz/corpus/$target" ] && seeds=("$root/fuzz/corpus/$target")
  "$binary" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$build/artifacts/$target-" \
    "$corpus" "${seeds[@]}" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  if [ $status -ne 0 ]; then
    echo "fuzz: $target FAILED (exit $status) after ${runs:-?} runs; log: $log" >&2
    grep -E 'property failed|ERROR: |SUMMARY: |Test unit written' "$log" | head -8 >&2
    return 1
  else
    echo "fuzz: $target ok: ${runs:-?} runs, ${coverage:-cov: ?}, corpus $(ls "$corpus" | wc -l) inputs"
  fi
  return 0
}

mkdir -p "$build/artifacts"
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  rm -f "$build/artifacts/$target.status"
  (
    run_one "$target"
    echo $? >"$build/artifacts/$target.status"
  ) >"$build/artifacts/$target.report" 2>&1 &
  running=$((running + 1))
done
wait
failed=()
for target in "${targets[@]}"; do
  cat "$build/artifacts/$target.report"
  [ "$(cat "$build/artifacts/$target.status" 2>/dev/null)" = 0 ] || failed+=("$target")
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failures in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target ran without a finding"
