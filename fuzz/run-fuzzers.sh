#!/usr/bin/env bash
# Runs the libFuzzer targets of a fuzz build, all at once, one process each.
#
#   fuzz/run-fuzzers.sh run   BUILD SECONDS [TARGET...]   fuzz each target for SECONDS of CPU time
#   fuzz/run-fuzzers.sh merge BUILD [TARGET...]           minimise what the runs found into fuzz/corpus
#
# A run reads fuzz/corpus/<target>/ (the corpus kept in the repository) and
# adds what it finds to BUILD/corpus/<target>/; "merge" folds both back into
# fuzz/corpus/<target>/, keeping only inputs that add coverage, for committing.
# fuzz/dict/<target>.dict is passed as a dictionary when it exists.
#
# A run fails (exit 1) when any target crashes, leaks, times out on one input,
# runs out of memory or reports a broken invariant; the reproducer is in
# BUILD/artifacts/<target>/ and the log in BUILD/fuzz-logs/<target>.log.
set -uo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
build=${2:-}
[ -n "$mode" ] && [ -n "$build" ] || { sed -n '2,8p' "$0" >&2; exit 2; }
shift 2
seconds=0
if [ "$mode" = run ]; then
  seconds=${1:-}
  [ -n "$seconds" ] || { echo "run needs SECONDS" >&2; exit 2; }
  shift
fi

# Limits every target runs under: a slow or greedy input is a finding.
common=(-rss_limit_mb=1536 -malloc_limit_mb=1024 -timeout=25 -max_len=4096)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/fuzz/fuzz_*; do [ -x "$f" ] && targets+=("$(basename "$f")"); done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/fuzz" >&2; exit 2; }

options_for() {
  local t=$1
  local opts=("${common[@]}")
  [ -f "fuzz/dict/$t.dict" ] && opts+=("-dict=fuzz/dict/$t.dict")
  printf '%s\n' "${opts[@]}"
}

if [ "$mode" = merge ]; then
  for t in "${targets[@]}"; do
    mkdir -p "fuzz/corpus/$t" "$build/corpus/$t"
    fresh="$build/corpus/$t.merged"
    rm -rf "$fresh" && mkdir -p "$fresh"
    mapfile -t opts < <(options_for "$t")
    if ! "$build/fuzz/$t" -set_cover_merge=1 "${opts[@]}" "$fresh" "fuzz/corpus/$t" "$build/corpus/$t" \
        > "$build/corpus/$t.merge.log" 2>&1; then
      echo "== $t: merge failed, see $build/corpus/$t.merge.log" >&2
      exit 1
    fi
    rm -rf "fuzz/corpus/$t" && mv "$fresh" "fuzz/corpus/$t"
    echo "== $t: $(ls "fuzz/corpus/$t" | wc -l) inputs, $(du -sb "fuzz/corpus/$t" | cut -f1) bytes"
  done
  exit 0
fi

[ "$mode" = run ] || { echo "unknown mode '$mode'" >&2; exit 2; }

# CPU seconds the children of this shell have used so far, from the output of
# the builtin "times" (run in this shell, not in a command substitution,
# which would count its own children).
cpu_seconds() {
  tail -1 "$1" | awk '{
    t = 0
    for (i = 1; i <= 2; i++) { split($i, p, "m"); sub("s", "", p[2]); t += p[1] * 60 + p[2] }
    printf "%d\n", t
  }'
}

# Fuzzes one target until it has had SECONDS of CPU time: on a busy machine a
# run of SECONDS wall-clock time gets less, so further runs make up the rest.
# Runs in a subshell of its own, so its children's time is its own.
fuzz_one() {
  local t=$1 log="$build/fuzz-logs/$1.log" cpu=0 left status
  mapfile -t opts < <(options_for "$t")
  : > "$log"
  while [ "$cpu" -lt "$seconds" ]; do
    left=$((seconds - cpu))
    [ "$left" -lt 10 ] && left=10
    "$build/fuzz/$t" -max_total_time="$left" -print_final_stats=1 "${opts[@]}" \
      -artifact_prefix="$build/artifacts/$t/" "$build/corpus/$t" "fuzz/corpus/$t" >> "$log" 2>&1
    status=$?
    [ "$status" -eq 0 ] || return "$status"
    times > "$log.times"
    cpu=$(cpu_seconds "$log.times")
  done
  echo "cpu_seconds: $cpu" >> "$log"
}

mkdir -p "$build/fuzz-logs"
declare -A pids
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t" "fuzz/corpus/$t"
  (fuzz_one "$t") &
  pids[$t]=$!
done

failed=0
for t in "${targets[@]}"; do
  if wait "${pids[$t]}"; then status=0; else status=$?; fi
  log="$build/fuzz-logs/$t.log"
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | awk '{ n += $1 } END { print n + 0 }')
  cpu=$(sed -n 's/^cpu_seconds: *//p' "$log")
  if [ "$status" -eq 0 ]; then
    echo "== $t: ok, ${cpu:-?} CPU seconds, edges ${cov:-?}, features ${ft:-?}, executions ${execs:-?}"
  else
    failed=1
    echo "== $t: FAILED (exit $status), reproducer in $build/artifacts/$t/"
    grep -E 'ERROR|SUMMARY|^fuzz_|deadly|Test unit written' "$log" | head -20
  fi
done
exit $failed
