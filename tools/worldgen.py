#!/usr/bin/env python3
"""Writes a consistent, valid synthetic world of a requested size.

    tools/worldgen.py OUT_DIR [--size 100M] [SCRIPT ...]

Each script kind has a module in tools/worldgen/ named after its script (categorydata.py writes
categorydata.txt, ...) with generate(out, target_bytes): it writes the script's text to out,
about target_bytes bytes once stored as UTF-16LE. The scripts are written as UTF-16LE with the
byte-order mark FF FE. Names that one kind defines and another refers to follow fixed schemes so
the kinds line up: skills "skill_<n>", items "item_<n>", NPCs "npc_<n>", categories "cat_<n>".
"""
import argparse
import importlib
import io
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)


def parse_size(text):
    units = {"K": 1 << 10, "M": 1 << 20, "G": 1 << 30}
    text = text.strip().upper()
    if text and text[-1] in units:
        return int(float(text[:-1]) * units[text[-1]])
    return int(text)


def kinds():
    import worldgen
    return sorted(m.name for m in pkgutil.iter_modules(worldgen.__path__))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir")
    parser.add_argument("--size", default="1M", help="bytes per script, e.g. 100M")
    parser.add_argument("scripts", nargs="*", help="script kinds (default: all)")
    args = parser.parse_intermixed_args()
    target = parse_size(args.size)
    os.makedirs(args.out_dir, exist_ok=True)
    for kind in args.scripts or kinds():
        kind = kind[:-4] if kind.endswith(".txt") else kind
        module = importlib.import_module("worldgen." + kind)
        path = os.path.join(args.out_dir, kind + ".txt")
        with open(path, "wb") as raw:
            raw.write(b"\xff\xfe")
            with io.TextIOWrapper(raw, encoding="utf-16-le", newline="") as out:
                module.generate(out, target)
        print(f"{path}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
