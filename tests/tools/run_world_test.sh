#!/usr/bin/env bash
# tools/run_world.sh on a world folder of its own: a clean world ends with status 0 and lists every
# built program and the tables written; a syntax error in one script gives status 1 and the
# summary names that program; no script is changed.
#   run_world_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
top=$1
export QUORVEL_BUILD=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-run-world-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

make_world() {
  rm -rf "$scratch/world" && mkdir -p "$scratch/world/work" "$scratch/world/Script"
  for script in "$top"/examples/world/*.txt; do
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$script"; } >"$scratch/world/work/$(basename "$script")"
  done
}
scripts_sum() { (cd "$scratch/world/work" && cat $(ls "$top"/examples/world | sort) | md5sum); }

make_world
before=$(scripts_sum)
status=0
"$top/tools/run_world.sh" "$scratch/world/work" >"$scratch/out" 2>&1 || status=$?
[ "$status" = 0 ] || { cat "$scratch/out"; fail "a clean world ended with status $status"; }
grep -q '^=== Summary ===$' "$scratch/out" || fail "no summary"
grep -Eq '^  groupscan +exit status 0$' "$scratch/out" || { cat "$scratch/out"; fail "groupscan not in the summary"; }
grep -Eq '^  category_pch.txt +[0-9]+ lines$' "$scratch/out" || { cat "$scratch/out"; fail "category_pch.txt not in the summary"; }
[ "$(scripts_sum)" = "$before" ] || fail "a script was changed"

make_world
printf '\x7b\x00' >>"$scratch/world/work/categorydata.txt"  # a stray "{" after the last category
status=0
"$top/tools/run_world.sh" "$scratch/world/work" >"$scratch/out" 2>&1 || status=$?
[ "$status" = 1 ] || { cat "$scratch/out"; fail "a world with a syntax error ended with status $status"; }
grep -Eq '^  groupscan +exit status 1$' "$scratch/out" || { cat "$scratch/out"; fail "the summary does not name groupscan"; }

status=0
"$top/tools/run_world.sh" "$scratch/absent" >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "a world folder that is not there ended with status $status"
echo "run_world.sh: 3 checks passed"
