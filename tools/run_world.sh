#!/usr/bin/env bash
# Runs the suite on the bundled sample world: builds the programs (installing what the build
# needs when missing), copies examples/world into a temporary working directory as UTF-16 scripts
# and runs each built program there in the order a world needs, showing each one's report.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/ensure_build_tools.sh"
(cd "$top" && cmake --preset default >/dev/null && cmake --build --preset default >/dev/null)

world=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-world-XXXXXX")
mkdir -p "$world/work"
for script in "$top"/examples/world/*.txt; do
  { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$script"; } >"$world/work/$(basename "$script")"
done

# The programs in the order a world runs them (a name must be in a table before another program
# looks it up), from the suite's one list: program, folder, scripts, tables, arguments.
programs=() binaries=() arguments=() tables=()
while read -r program folder _scripts written args; do
  case "$program" in ''|'#'*) continue ;; esac
  [ "$written" = - ] || tables+=(${written//,/ })
  candidate="$top/build/default/$folder/$program/$program"
  [ -x "$candidate" ] || continue
  programs+=("$program")
  binaries+=("$candidate")
  arguments+=("$([ "$args" = - ] || echo "${args//,/ }")")
done <"$top/programs.txt"
echo "Sample world in $world/work"
echo "Runs, in order: ${programs[*]}"
cd "$world/work"
for i in "${!binaries[@]}"; do
  echo
  echo "=== ${programs[$i]} ==="
  status=0
  # shellcheck disable=SC2086 # the arguments are words of the list
  "${binaries[$i]}" ${arguments[$i]} || status=$?
  echo "(exit status $status)"
done
echo
echo "Tables written:"
for table in "${tables[@]}"; do
  [ -e "$table" ] || continue
  printf '  %-18s %s lines\n' "$table" "$(iconv -f UTF-16LE -t UTF-8 "$table" | grep -c '' || true)"
done
