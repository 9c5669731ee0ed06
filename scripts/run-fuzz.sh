#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build (make fuzz) for FUZZ_SECONDS each, FUZZ_PARALLEL
# at once, each over a scratch copy of its seed corpus (BUILD/fuzz-corpus/<target>, kept between
# runs so that what was found is built on next time; the repository's corpus stays small).
# Crash, leak, time-out and out-of-memory inputs land in BUILD/fuzz-artifacts/<target>/.
# Fails when any target found one.
#   scripts/run-fuzz.sh BUILD [TARGET...]
set -uo pipefail
build=${1:?usage: run-fuzz.sh BUILD [TARGET...]}
shift
seconds=${FUZZ_SECONDS:-60}
parallel=${FUZZ_PARALLEL:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
# Targets whose loader reads files write each input to a scratch file: keep those in memory.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
if [ $# -gt 0 ]; then targets=("$@"); else mapfile -t targets < "$build/fuzz-targets.txt"; fi

run_one() {
  local t=$1
  local corpus="$build/fuzz-corpus/$t" artifacts="$build/fuzz-artifacts/$t/" log="$build/fuzz-logs/$t.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  cp -n "$root/tests/fuzz/corpus/$t/"* "$corpus/" 2>/dev/null || true
  # Known leaks of system libraries are suppressed by function name, which needs full stacks
  # (their libraries have no frame pointers); only the SVG target reaches one.
  local asan=detect_leaks=1
  [ "$t" = svg_sprite ] && asan=$asan:fast_unwind_on_malloc=0
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=$asan UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$root/tests/fuzz/lsan.supp" \
    "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" > "$log" 2>&1
  echo $? > "$log.rc"
}

running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n; running=$((running - 1)); fi
done
wait

failed=0
printf '%-16s %10s %8s %8s  %s\n' target runs cov ft result
for t in "${targets[@]}"; do
  log="$build/fuzz-logs/$t.log"
  rc=$(cat "$log.rc" 2>/dev/null || echo 1)
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*')
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*')
  if [ "$rc" -eq 0 ]; then result=ok; else result="FAILED (see $log)"; failed=1; fi
  printf '%-16s %10s %8s %8s  %s\n' "$t" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
exit $failed
