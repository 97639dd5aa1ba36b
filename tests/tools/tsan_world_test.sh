#!/usr/bin/env bash
# Every built program over a generated world of a few MiB a script, in a ThreadSanitizer build:
# each program runs once with its scripts as regular files (read ahead on a thread, or loaded by
# the copy loader beside the scan) and once with each script it reads a FIFO that cat feeds
# (pulled, or read whole before the parse). Every run must end with status 0 and no
# ThreadSanitizer report (the tsan test preset sets halt_on_error and exit status 66).
#   tsan_world_test.sh SOURCE_DIR BUILD_DIR [SIZE]
set -euo pipefail
top=$1
build=$2
size=${3:-3M}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-tsan-world-XXXXXX")
feeders=()
cleanup() {
  for pid in "${feeders[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1 exitcode=66}
work="$scratch/work"
python3 "$top/tools/worldgen.py" "$work" --size "$size" >/dev/null

failed=0
run() {  # run LABEL PROGRAM BINARY ARGS...: runs in the world, checks the status and the report
  local label=$1 program=$2 binary=$3
  shift 3
  local status=0
  (cd "$work" && timeout 300 "$binary" "$@") >"$scratch/out" 2>&1 || status=$?
  if [ "$status" != 0 ] || grep -q 'ThreadSanitizer' "$scratch/out"; then
    echo "FAILED: $program ($label) ended with status $status"
    grep -A40 'WARNING: ThreadSanitizer' "$scratch/out" | head -60 || tail -20 "$scratch/out"
    failed=1
  else
    echo "ok: $program ($label)"
  fi
}

ran=0
while read -r program folder scripts _tables args; do
  case "$program" in ''|'#'*) continue ;; esac
  binary="$build/$folder/$program/$program"
  [ -x "$binary" ] || continue
  arguments=()
  [ "$args" = - ] || read -r -a arguments <<<"${args//,/ }"
  run "files" "$program" "$binary" "${arguments[@]}"
  ran=$((ran + 1))
  # The same run with each of its scripts a FIFO, fed by cat from the file set aside.
  feeders=()
  for script in ${scripts//,/ }; do
    mv "$work/$script" "$scratch/$script.file"
    mkfifo "$work/$script"
    cat "$scratch/$script.file" >"$work/$script" 2>/dev/null &
    feeders+=($!)
  done
  run "FIFOs" "$program" "$binary" "${arguments[@]}"
  for pid in "${feeders[@]}"; do kill "$pid" 2>/dev/null || true; done
  feeders=()
  for script in ${scripts//,/ }; do
    rm -f "$work/$script"
    mv "$scratch/$script.file" "$work/$script"
  done
done <"$top/programs.txt"

[ "$ran" -gt 0 ] || { echo "FAILED: no program built under $build"; exit 1; }
[ "$failed" = 0 ] || exit 1
echo "ThreadSanitizer world: $ran programs clean from files and FIFOs"
