#!/usr/bin/env python3
"""tools/fuzz_seeds.py cuts long scripts between records: the pieces of every sample and case
script join to the script, each starts a record, and none is longer than a seed may be unless
it holds a single record.

    fuzz_seeds_test.py SOURCE_DIR
"""
import os
import sys

sys.path.insert(0, os.path.join(sys.argv[1], "tools"))
import fuzz_seeds  # noqa: E402
import program_list  # noqa: E402

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


# Where the cuts fall, on made-up scripts of both kinds (records with ends, blocks in braces).
CUTS = [
    ("// head\nthing_begin\n\tx = 1\nthing_end\n\nthing_begin\nthing_end\n",
     ["// head\nthing_begin\n\tx = 1\nthing_end\n\n", "thing_begin\nthing_end\n"]),
    ("class a {\n}\nclass b : a {\n\tstep {\n\t}\n}\n",
     ["class a {\n}\n", "class b : a {\n\tstep {\n\t}\n}\n"]),
    # A line at the margin inside a record, after a blank line, is not a record's start.
    ("set_begin\n\nloose\nset_end\nset_begin set_end\n",
     ["set_begin\n\nloose\nset_end\n", "set_begin set_end\n"]),
    ("no records at all\nat the margin\n", ["no records at all\nat the margin\n"]),
    ("Name(a)\n[\n\tx(a);\n]\n\nOther()\n[\n]\n", ["Name(a)\n[\n\tx(a);\n]\n\n", "Other()\n[\n]\n"]),
    # An end word at the margin after an inner block and a blank line still ends its record.
    ("quest_begin\n\tstep_begin\n\tstep_end\n\nquest_end\nquest_begin quest_end\n",
     ["quest_begin\n\tstep_begin\n\tstep_end\n\nquest_end\n", "quest_begin quest_end\n"]),
]
for text, expected in CUTS:
    got = fuzz_seeds.records(text)
    check(got == expected, f"records({text!r}) = {got!r}, expected {expected!r}")

cut = 0
for program in list(program_list.read()):
    for path in fuzz_seeds.seeds(program.name):
        if not os.path.isfile(path) or path.endswith(".raw"):
            continue
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "surrogateescape")
        if len(fuzz_seeds.utf16(text)) <= fuzz_seeds.PIECE_BYTES:
            continue
        cut += 1
        records = fuzz_seeds.records(text)
        pieces = list(fuzz_seeds.pieces(text))
        check("".join(pieces) == text, f"{path}: the pieces do not join to the script")
        starts = set()
        offset = 0
        for record in records:
            starts.add(offset)
            offset += len(record)
        offset = 0
        for piece in pieces:
            check(offset in starts, f"{path}: a piece starts inside a record at {offset}")
            fits = len(fuzz_seeds.utf16(piece)) <= fuzz_seeds.PIECE_BYTES
            check(fits or piece in records, f"{path}: a piece of several records is too long")
            offset += len(piece)
        check(len(pieces) > 1 or len(records) == 1, f"{path}: a long script of records gave one piece")
check(cut > 0, "no script was long enough to be cut")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
