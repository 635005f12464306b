#!/usr/bin/env bash
# Builds the libFuzzer targets (ASan + UBSan) and runs each: first every
# reproducer of the regression corpus once, then fuzzing from the seed corpus
# for the given time. Fails on any finding (crash, leak, undefined behaviour,
# a check of the target, an input over 10 s or 1 GiB).
#   scripts/fuzz.sh [seconds per target, default 30] [target...]
#   targets: settings_file clock_sections alarm_sections skin dib wave (default all)
# New inputs stay in build/fuzz/corpus/<target>/work between runs; findings go
# to build/fuzz/artifacts/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings_file clock_sections alarm_sections skin dib wave)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
corpus="$root/build/fuzz/corpus"
artifacts="$root/build/fuzz/artifacts"
python3 "$root/fuzz/make_corpus.py" "$corpus"
mkdir -p "$artifacts"

declare -A max_len=([settings_file]=4096 [clock_sections]=4096 [alarm_sections]=4096 [skin]=100000 [dib]=4096 [wave]=8192)
limits=(-rss_limit_mb=1024 -malloc_limit_mb=1024 -timeout=10)
summary=()
for t in "${targets[@]}"; do
  bin="$root/build/fuzz/fuzz/${t}_fuzz"
  log="$root/build/fuzz/$t.log"
  echo "== $t: the regression corpus, then ${seconds} s of fuzzing"
  "$bin" "${limits[@]}" -artifact_prefix="$artifacts/$t-" "$corpus/$t/regress/"* >"$log" 2>&1 ||
    { tail -40 "$log"; echo "FAIL: $t on its regression corpus" >&2; exit 1; }
  mkdir -p "$corpus/$t/work"
  "$bin" "${limits[@]}" -max_len="${max_len[$t]}" -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="$artifacts/$t-" \
    "$corpus/$t/work" "$corpus/$t/seed" >"$log" 2>&1 ||
    { tail -40 "$log"; echo "FAIL: $t found a fault (see $artifacts)" >&2; exit 1; }
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  edges="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)"
  counters="$(sed -n 's/.*(\([0-9]*\) inline 8-bit counters).*/\1/p' "$log" | head -1)"
  summary+=("$(printf '%-14s %10s runs   %6s of %6s edges covered' "$t" "$runs" "$edges" "$counters")")
done
echo "== fuzzing: no findings"
printf '%s\n' "${summary[@]}"
