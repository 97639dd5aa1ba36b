#!/usr/bin/env bash
# See bench_programs.py.
exec python3 "$(dirname "$0")/bench_programs.py" "$@"
