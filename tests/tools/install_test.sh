#!/usr/bin/env bash
# cmake --install puts every built program in PREFIX/bin, and a program runs from there.
#   install_test.sh SOURCE_DIR BUILD_DIR PROGRAM...
set -euo pipefail
top=$1 build=$2
shift 2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for program in "$@"; do
  [ -x "$scratch/prefix/bin/$program" ] || { echo "FAILED: $program not installed" >&2; exit 1; }
done
mkdir -p "$scratch/work" "$scratch/Script"
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$top/examples/world/categorydata.txt"; } >"$scratch/work/categorydata.txt"
(cd "$scratch/work" && "$scratch/prefix/bin/groupscan" >"$scratch/out") ||
  { cat "$scratch/out"; echo "FAILED: the installed groupscan failed" >&2; exit 1; }
grep -q -- '--- Category Data checking finished ---' "$scratch/out" || { echo "FAILED: no report" >&2; exit 1; }
[ -s "$scratch/work/category_pch.txt" ] || { echo "FAILED: no category_pch.txt" >&2; exit 1; }
echo "install: $# programs installed, groupscan ran from the prefix"
