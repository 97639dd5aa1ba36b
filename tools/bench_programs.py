#!/usr/bin/env python3
"""Runs each built program on a generated script of about 100 MB and prints wall time, peak
memory and throughput beside iconv -f UTF-16LE -t UTF-8 on the same file.

    tools/bench_programs.py [PROGRAM ...] [--size 100M] [--build build/default]
"""
import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)

SCRIPTS = {
    "abilityscan": "skilldata",
    "gearscan": "itemdata",
    "mobscan": "npcdata",
    "spawnscan": "npcpos",
    "herostatscan": "pc_parameter",
    "fortscan": "castledata",
    "learnscan": "skillacquire",
    "groupscan": "categorydata",
    "craftscan": "recipe",
}




def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs", nargs="*")
    parser.add_argument("--size", default="100M")
    parser.add_argument("--build", default=os.path.join(TOP, "build", "default"))
    args = parser.parse_intermixed_args()
    programs = args.programs or [p for p in SCRIPTS if find(args.build, p)]
    for program in programs:
        binary = find(args.build, program)
        if not binary:
            print(f"{program}: not built")
            continue
        kind = SCRIPTS[program]
        work = tempfile.mkdtemp(prefix=f"quorvel-bench-{program}-")
        try:
            subprocess.check_call([sys.executable, os.path.join(HERE, "worldgen.py"), work,
                                   "--size", args.size, kind], stdout=subprocess.DEVNULL)
            script = os.path.join(work, kind + ".txt")
            size = os.path.getsize(script)
            # Each measurement in a fresh child so ru_maxrss is the child's own peak.
            wall, rss, status = measure([binary], work)
            iconv_wall, _, _ = measure(["iconv", "-f", "UTF-16LE", "-t", "UTF-8", script], work)
            mb = size / 1e6
            print(f"{program}: {mb:.1f} MB script; {wall:.3f} s, {mb / wall:.0f} MB/s, "
                  f"peak {rss / 1024:.1f} MiB, exit {status}; iconv {iconv_wall:.3f} s, "
                  f"{mb / iconv_wall:.0f} MB/s; ratio {iconv_wall / wall:.2f}")
        finally:
            shutil.rmtree(work, ignore_errors=True)


def measure(command, cwd):
    # A helper process runs the command, so the peak memory reported is that command's alone.
    probe = (
        "import resource,subprocess,sys,time,os\n"
        "t=time.perf_counter()\n"
        "s=subprocess.call(sys.argv[1:],stdout=subprocess.DEVNULL,stderr=subprocess.DEVNULL)\n"
        "w=time.perf_counter()-t\n"
        "print(w, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, s)\n"
    )
    out = subprocess.check_output([sys.executable, "-c", probe] + command, cwd=cwd, text=True)
    wall, rss, status = out.split()
    return float(wall), int(rss), int(status)


def find(build, program):
    for family in ("checkers", "preprocessors"):
        path = os.path.join(build, family, program, program)
        if os.access(path, os.X_OK):
            return path
    return None


if __name__ == "__main__":
    main()
