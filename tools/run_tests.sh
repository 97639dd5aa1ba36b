#!/usr/bin/env bash
# Builds and tests the suite as CI does: the optimised, the sanitizer (AddressSanitizer and
# UndefinedBehaviorSanitizer) and the clang presets with warnings as errors, then the plain
# Release build with its tests (cmake -S . -B build/plain -DCMAKE_BUILD_TYPE=Release), each with
# every test; then the ThreadSanitizer preset (the programs and the unit tests, run over a
# generated world from files and from FIFOs); then the programs alone as a user without
# GoogleTest or Google Benchmark builds them, running the sample world; then every fuzz target
# for a short while.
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
echo "=== the programs alone, without the test libraries, on the sample world ==="
cmake -S . -B build/user -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build build/user -j "$jobs"
status=0
QUORVEL_BUILD=build/user tools/run_world.sh >build/user/run_world.log 2>&1 || status=$?
if [ "$status" != 0 ]; then
  cat build/user/run_world.log
  echo "FAILED: the sample world ended with status $status" >&2
  exit 1
fi
sed -n '/^=== Summary ===$/,$p' build/user/run_world.log
echo "=== fuzz targets, 30 s each ==="
tools/fuzz.sh all 30
