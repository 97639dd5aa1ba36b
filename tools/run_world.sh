#!/usr/bin/env bash
# Runs the suite on the bundled sample world: builds the programs (installing what the build
# needs when missing), copies examples/world into a temporary working directory as UTF-16 scripts
# and runs each built program there in the order a world needs, showing each one's report.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/ensure_build_tools.sh"
(cd "$top" && cmake --preset default >/dev/null && cmake --build --preset default >/dev/null)

# A name must be in a table before another program looks it up.
order=(abilityscan gearscan mobscan spawnscan herostatscan fortscan learnscan groupscan craftscan
       missionscan expandscan)

world=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-world-XXXXXX")
mkdir -p "$world/work"
for script in "$top"/examples/world/*.txt; do
  { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$script"; } >"$world/work/$(basename "$script")"
done
binaries=()
for program in "${order[@]}"; do
  for family in checkers preprocessors; do
    candidate="$top/build/default/$family/$program/$program"
    [ -x "$candidate" ] && binaries+=("$candidate")
  done
done
echo "Sample world in $world/work"
echo "Runs, in order: $(for b in "${binaries[@]}"; do printf '%s ' "$(basename "$b")"; done)"
cd "$world/work"
for binary in "${binaries[@]}"; do
  program=$(basename "$binary")
  # The program's arguments, from the suite's program list ("-" for none, "," between several).
  arguments=$(awk -v p="$program" '$1 == p && $5 != "-" { gsub(",", " ", $5); print $5 }' "$top/programs.txt")
  echo
  echo "=== $program $arguments ==="
  status=0
  # shellcheck disable=SC2086
  "$binary" $arguments || status=$?
  echo "(exit status $status)"
done
echo
echo "Tables written:"
for table in *_pch*.txt; do
  [ -e "$table" ] || continue
  printf '  %-18s %s lines\n' "$table" "$(iconv -f UTF-16LE -t UTF-8 "$table" | grep -c '' || true)"
done
