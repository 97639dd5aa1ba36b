#!/usr/bin/env python3
"""Runs each built program on a generated script of about 100 MB, in a world whose earlier
programs have written their tables, and prints wall time, peak memory and throughput beside
iconv -f UTF-16LE -t UTF-8 on the same file.

    tools/bench_programs.py [PROGRAM ...] [--size 100M] [--build build/plain] [--repeat 5]

The programs measured are those of the Release build users make, by default build/plain as
tools/run_tests.sh leaves it (cmake -S . -B build/plain -DCMAKE_BUILD_TYPE=Release, then
cmake --build build/plain).

Each is run --repeat times, each run paired with a run of iconv on the same script; the median of
the pairs' throughput ratios is the figure (a ratio of 0.5 is half of iconv's throughput).
A PROGRAM:SCRIPT argument grows another script of the program than its first (the others are
written small), and PROGRAM:SCRIPT:EMPTY[,EMPTY...] also writes the scripts named after it empty
(the byte-order mark alone); besides every program, the default runs include those of SECOND_RUNS.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import program_list  # noqa: E402

# Runs on a script other than a program's first, or on some scripts empty: missionscan's merge
# phase on a large AI script; and its quest phase alone, on a large questdata.txt beside an AI
# script with no class, into which the merge phase puts no quest code.
SECOND_RUNS = ["missionscan:ai_script.txt", "missionscan:questdata.txt:ai_script.txt"]


def generator(script):
    """The script kind tools/worldgen/ can write for a script file name, or None."""
    kind = os.path.splitext(script)[0]
    return kind if os.path.exists(os.path.join(HERE, "worldgen", kind + ".py")) else None


def generate(work, size, script):
    subprocess.check_call([sys.executable, os.path.join(HERE, "worldgen.py"), work,
                           "--size", size, generator(script)], stdout=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs", nargs="*")
    parser.add_argument("--size", default="100M")
    parser.add_argument("--build", default=os.path.join(TOP, "build", "plain"))
    parser.add_argument("--repeat", type=int, default=5, help="paired runs of each")
    args = parser.parse_intermixed_args()
    args.build = os.path.abspath(args.build)  # the programs run in their own folder
    world = program_list.read()
    known = {program.name: program for program in world}
    runs = []
    for name in args.programs or [program.name for program in world] + SECOND_RUNS:
        program_name, _, rest = name.partition(":")
        grown, _, emptied = rest.partition(":")
        emptied = [script for script in emptied.split(",") if script]
        if program_name not in known:
            sys.exit(f"{program_name}: not a program of programs.txt")
        program = known[program_name]
        for script in ([grown] if grown else []) + emptied:
            if script not in program.scripts:
                sys.exit(f"{name}: {program_name} reads no {script}")
        if grown:
            # The grown script first; the others are written small.
            program = program._replace(scripts=[grown] + [s for s in program.scripts if s != grown])
        runs.append((name, program, emptied))
    for label, program, emptied in runs:
        binary = program_list.binary(args.build, program)
        if not binary:
            print(f"{label}: not built in {args.build}")
            continue
        if not generator(program.scripts[0]):
            print(f"{label}: no generator module for {program.scripts[0]} in tools/worldgen/")
            continue
        work = tempfile.mkdtemp(prefix=f"quorvel-bench-{label}-")
        try:
            prepare_world(args.build, world, program, work)
            generate(work, args.size, program.scripts[0])
            for script in emptied:
                with open(os.path.join(work, script), "wb") as empty:
                    empty.write(b"\xff\xfe")
            script = os.path.join(work, program.scripts[0])
            size = os.path.getsize(script)
            # Paired runs: the program and iconv one after the other, so both meet the same
            # load; the ratio of each pair, and its median, is what counts. Each measurement is
            # in a fresh child so ru_maxrss is the child's own peak.
            iconv = ["iconv", "-f", "UTF-16LE", "-t", "UTF-8", script]
            pairs = []
            for _ in range(args.repeat):
                run = measure([binary] + program.args, work)
                converted = measure(iconv, work)
                pairs.append((run, converted))
            ratios = sorted(converted[0] / run[0] for run, converted in pairs)
            ratio = statistics.median(ratios)
            wall = statistics.median(run[0] for run, _ in pairs)
            iconv_wall = statistics.median(converted[0] for _, converted in pairs)
            rss = max(run[1] for run, _ in pairs)
            status = pairs[-1][0][2]
            mb = size / 1e6
            print(f"{label}: {mb:.1f} MB script; median {wall:.3f} s, {mb / wall:.0f} MB/s, "
                  f"peak {rss / 1024:.1f} MiB, exit {status}; iconv median {iconv_wall:.3f} s, "
                  f"{mb / iconv_wall:.0f} MB/s; ratio median {ratio:.2f} "
                  f"(pairs {ratios[0]:.2f} to {ratios[-1]:.2f})")
        finally:
            shutil.rmtree(work, ignore_errors=True)


def prepare_world(build, world, program, work):
    """Runs the programs that come before this one in a world on small generated scripts, so
    the names its script refers to are in the tables, as in a real world. The program's other
    scripts are generated small too, where a generator module writes them."""
    for earlier in world:
        if earlier.name == program.name:
            break
        binary = program_list.binary(build, earlier)
        if not binary or not generator(earlier.scripts[0]):
            continue
        for script in earlier.scripts:
            if generator(script):
                generate(work, "4M", script)
        subprocess.call([binary] + earlier.args, cwd=work, stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL)
    for script in program.scripts[1:]:
        if generator(script):
            generate(work, "4M", script)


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


if __name__ == "__main__":
    main()
