#!/usr/bin/env python3
"""Runs each built program on a generated script of about 100 MB, in a world whose earlier
programs have written their tables, and prints wall time, peak memory and throughput beside
iconv -f UTF-16LE -t UTF-8 on the same file.

    tools/bench_programs.py [PROGRAM ...] [--size 100M] [--build build/default] [--repeat 5]

Each is run --repeat times and the best wall time counts, for the program and for iconv alike.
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
    "expandscan": "ai_macro_script",
}

# Scripts a program reads beside the one that is grown, written small, and the arguments it
# takes (the suite's program list, programs.txt, names them too).
SIDE_SCRIPTS = {"expandscan": ["ai_macro"]}
ARGUMENTS = {"expandscan": ["ai_macro_script.txt"]}




def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs", nargs="*")
    parser.add_argument("--size", default="100M")
    parser.add_argument("--build", default=os.path.join(TOP, "build", "default"))
    parser.add_argument("--repeat", type=int, default=5, help="runs of each; the best counts")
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
            prepare_world(args.build, program, work)
            for side in SIDE_SCRIPTS.get(program, []):
                subprocess.check_call([sys.executable, os.path.join(HERE, "worldgen.py"), work,
                                       "--size", "64K", side], stdout=subprocess.DEVNULL)
            subprocess.check_call([sys.executable, os.path.join(HERE, "worldgen.py"), work,
                                   "--size", args.size, kind], stdout=subprocess.DEVNULL)
            script = os.path.join(work, kind + ".txt")
            size = os.path.getsize(script)
            # Each measurement in a fresh child so ru_maxrss is the child's own peak.
            command = [binary] + ARGUMENTS.get(program, [])
            runs = [measure(command, work) for _ in range(args.repeat)]
            wall = min(run[0] for run in runs)
            rss = max(run[1] for run in runs)
            status = runs[-1][2]
            iconv = ["iconv", "-f", "UTF-16LE", "-t", "UTF-8", script]
            iconv_wall = min(measure(iconv, work)[0] for _ in range(args.repeat))
            mb = size / 1e6
            print(f"{program}: {mb:.1f} MB script; {wall:.3f} s, {mb / wall:.0f} MB/s, "
                  f"peak {rss / 1024:.1f} MiB, exit {status}; iconv {iconv_wall:.3f} s, "
                  f"{mb / iconv_wall:.0f} MB/s; ratio {iconv_wall / wall:.2f}")
        finally:
            shutil.rmtree(work, ignore_errors=True)


def prepare_world(build, program, work):
    """Runs the programs that come before this one in a world on small generated scripts, so
    the names its script refers to are in the tables, as in a real world."""
    for earlier in SCRIPTS:
        if earlier == program:
            return
        binary = find(build, earlier)
        if not binary:
            continue
        subprocess.check_call([sys.executable, os.path.join(HERE, "worldgen.py"), work,
                               "--size", "4M", SCRIPTS[earlier]], stdout=subprocess.DEVNULL)
        subprocess.call([binary], cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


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
