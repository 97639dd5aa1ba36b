#!/usr/bin/env bash
# Installs the build's tools when they are missing (as root), or says what to install.
#   ensure_build_tools.sh             everything CI builds: tests, benchmarks, clang, fuzz targets
#   ensure_build_tools.sh --programs  what building and running the programs alone needs
set -euo pipefail
missing=()
command -v cmake >/dev/null || missing+=(cmake)
command -v ninja >/dev/null || missing+=(ninja-build)
command -v g++ >/dev/null || missing+=(g++)
command -v bison >/dev/null || missing+=(bison)
command -v re2c >/dev/null || missing+=(re2c)
command -v iconv >/dev/null || missing+=(libc-bin)
if [ "${1:-}" != --programs ]; then
  command -v clang++ >/dev/null || missing+=(clang)
  # libFuzzer's runtime, for the fuzz targets.
  compgen -G '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' >/dev/null ||
    missing+=(libclang-rt-14-dev)
  [ -e /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
  [ -e /usr/include/gmock/gmock.h ] || missing+=(libgmock-dev)
  [ -e /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
fi
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "Missing build tools; install them first: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
