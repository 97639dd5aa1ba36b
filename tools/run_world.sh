#!/usr/bin/env bash
# Runs the suite on a world: each built program, in the order a world needs, in the world's
# working folder (the name tables and scripts, with the Script folder beside it), then a summary
# of each program's exit status, the tables written with their line counts and the size of the
# merged AI script.
#
#   tools/run_world.sh [WORLD]
#
# Without WORLD the bundled sample world (examples/world/, UTF-8) is copied as UTF-16 scripts into
# a temporary working folder and run there. The programs are built first, alone, in build/world
# (installing what that build needs when missing), unless QUORVEL_BUILD names a build folder to
# take them from. No program changes a script; the programs write their tables into the working
# folder. The exit status is 1 when any program's was not 0.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -gt 1 ]; then
  echo "usage: $0 [WORLD]" >&2
  exit 2
fi

if [ $# -eq 1 ] && [ ! -d "$1" ]; then
  echo "$0: no world folder $1" >&2
  exit 2
fi

building=
if [ -n "${QUORVEL_BUILD:-}" ]; then
  build=$(cd "$QUORVEL_BUILD" && pwd)
else
  # The programs alone, optimised, in a build folder of their own: no tests, no benchmarks.
  "$top/tools/ensure_build_tools.sh" --programs
  build="$top/build/world"
  building=yes
  echo "Building the programs in $build" >&2
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi

if [ $# -eq 1 ]; then
  work=$(cd "$1" && pwd)
else
  world=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-world-XXXXXX")
  work="$world/work"
  mkdir -p "$work" "$world/Script"
  for script in "$top"/examples/world/*.txt; do
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$script"; } >"$work/$(basename "$script")"
  done
  echo "Sample world in $work"
fi

# The programs in the order a world runs them (a name must be in a table before another program
# looks it up), from the suite's one list: program, folder, scripts, tables, arguments. A build
# made here holds every program with a folder of its own; one taken from QUORVEL_BUILD, the
# programs it has built.
programs=() binaries=() arguments=() tables=()
while read -r program folder _scripts written args; do
  case "$program" in ''|'#'*) continue ;; esac
  candidate="$build/$folder/$program/$program"
  if [ -n "$building" ]; then
    [ -f "$top/$folder/$program/CMakeLists.txt" ] || continue
  else
    [ -x "$candidate" ] || continue
  fi
  [ "$written" = - ] || tables+=(${written//,/ })
  programs+=("$program")
  binaries+=("$candidate")
  arguments+=("$([ "$args" = - ] || echo "${args//,/ }")")
done <"$top/programs.txt"

# The first program is built alone and runs while the others build, so its report comes as soon
# as it can; the others run once the whole build is done.
build_log="$build/run_world_build.log"
builder=
build_failed() {
  cat "$build_log" >&2
  echo "$0: the build failed" >&2
  exit 1
}
finish_build() {
  [ -n "$builder" ] || return 0
  wait "$builder" || build_failed
  builder=
}
if [ -n "$building" ] && [ ${#programs[@]} -gt 0 ]; then
  cmake --build "$build" --target "${programs[0]}" >"$build_log" 2>&1 || build_failed
  cmake --build "$build" >"$build_log" 2>&1 &
  builder=$!
fi
echo "Runs, in order: ${programs[*]}"

cd "$work"
statuses=()
for i in "${!binaries[@]}"; do
  [ "$i" = 0 ] || finish_build
  echo
  echo "=== ${programs[$i]} ==="
  status=0
  # shellcheck disable=SC2086 # the arguments are words of the list
  "${binaries[$i]}" ${arguments[$i]} || status=$?
  statuses+=("$status")
done
finish_build

echo
echo "=== Summary ==="
failed=0
for i in "${!programs[@]}"; do
  printf '  %-14s exit status %s\n' "${programs[$i]}" "${statuses[$i]}"
  [ "${statuses[$i]}" = 0 ] || failed=1
done
echo "Tables written:"
for table in "${tables[@]}"; do
  [ -f "$table" ] || continue
  printf '  %-18s %s lines\n' "$table" "$(iconv -f UTF-16LE -t UTF-8 "$table" 2>/dev/null | grep -c '' || true)"
done
if [ -f ai_merged.txt ] && [ -f ai_script.txt ]; then
  echo
  echo "Merged AI script: ai_merged.txt, $(stat -c %s ai_merged.txt) bytes (ai_script.txt: $(stat -c %s ai_script.txt) bytes)"
fi
exit "$failed"
