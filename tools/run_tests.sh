#!/usr/bin/env bash
# Builds and tests the suite as CI does: the optimised, the sanitizer (AddressSanitizer and
# UndefinedBehaviorSanitizer) and the clang presets with warnings as errors, then the plain
# Release build a user or packager makes (cmake -S . -B build/plain -DCMAKE_BUILD_TYPE=Release),
# each with every test; then the ThreadSanitizer preset (the programs and the unit tests, run over
# a generated world from files and from FIFOs); then every fuzz target for a short while.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/ensure_build_tools.sh"
cd "$top"
jobs=$(nproc)
for preset in default asan clang; do
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "=== plain Release build ==="
cmake -S . -B build/plain -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/plain -j "$jobs"
ctest --test-dir build/plain -j "$jobs" --output-on-failure
echo "=== tsan ==="
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"
echo "=== fuzz targets, 30 s each ==="
tools/fuzz.sh all 30
