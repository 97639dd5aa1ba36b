#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs one or all of them for a bounded time, several at once. Each target is named after its
# program (groupscan, ...); the name-table loader's is name_table.
#
#   tools/fuzz.sh [TARGET|all] [SECONDS] [JOBS]
#
# JOBS targets run at once (all cores by default).
# Corpora grow in build/fuzz/corpus/<target> (seeded from the sample world and the end-to-end
# cases); findings (crashes, hangs, leaks) are kept in build/fuzz/findings/<target>. The exit
# status is 1 when any target found something.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=${1:-all}
seconds=${2:-60}
jobs=${3:-$(nproc)}
"$top/tools/ensure_build_tools.sh"
cd "$top"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" >/dev/null

out="$top/build/fuzz"
targets=()
for binary in "$out"/*/*/*_fuzz "$out"/*/*_fuzz "$out"/tests/fuzz/*_fuzz; do
  [ -x "$binary" ] || continue
  name=$(basename "$binary" _fuzz)
  [ "$target" = all ] || [ "$target" = "$name" ] || continue
  targets+=("$name:$binary")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "No fuzz target named $target" >&2
  exit 2
fi

echo "Findings are kept in $out/findings/<target>"
run_one() {
  local name=$1 binary=$2
  local corpus="$out/corpus/$name" findings="$out/findings/$name"
  mkdir -p "$corpus" "$findings"
  python3 "$top/tools/fuzz_seeds.py" "$name" "$corpus" "$out/$name.dict" >/dev/null
  # Console output of the programs is discarded (close_fd_mask); the fuzzer's own report is kept.
  # The corpus is this run's alone: it is not read again every second for what others added.
  "$binary" "$corpus" -dict="$out/$name.dict" -max_total_time="$seconds" -timeout=20 \
    -rss_limit_mb=4096 -close_fd_mask=3 -print_final_stats=1 -reload=0 \
    -artifact_prefix="$findings/" >"$out/$name.log" 2>&1 || true
  local runs speed cov features
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name.log" | grep -o '[0-9]*$' || echo '?')
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$out/$name.log" | grep -o '[0-9]*$' || echo '?')
  cov=$(grep -o 'cov: [0-9]*' "$out/$name.log" | tail -1 | grep -o '[0-9]*' || echo '?')
  features=$(grep -o 'ft: [0-9]*' "$out/$name.log" | tail -1 | grep -o '[0-9]*' || echo '?')
  local found
  found=$(find "$findings" -type f | wc -l)
  printf '%-14s %10s runs %7s/s  coverage %6s  features %6s  findings %s\n' "$name" "$runs" "$speed" "$cov" "$features" "$found"
}
running=0
for entry in "${targets[@]}"; do
  run_one "${entry%%:*}" "${entry#*:}" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
found=$(find "$out/findings" -type f 2>/dev/null | wc -l)
if [ "$found" -gt 0 ]; then
  echo "Findings:"
  find "$out/findings" -type f
  exit 1
fi
echo "No findings."
