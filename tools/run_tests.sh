#!/usr/bin/env bash
# Builds both presets (optimised, and AddressSanitizer with UndefinedBehaviorSanitizer) with
# warnings as errors and runs every test of each.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/ensure_build_tools.sh"
cd "$top"
jobs=$(nproc)
for preset in default asan; do
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
