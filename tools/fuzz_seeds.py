#!/usr/bin/env python3
"""Seeds and a dictionary for one fuzz target.

    tools/fuzz_seeds.py TARGET CORPUS_DIR DICT_FILE

Seeds: the target's scripts from the sample world and from its end-to-end cases, stored as the
programs read them (UTF-16LE with FF FE; ".raw" case files byte for byte), each behind a few of
the first bytes that say how a fuzz input is read (frame/fuzz_input.h: from a file or a
pipe, in blocks of which size). The dictionary holds the
keywords and punctuation of the target's lexers (the quoted texts of its .re files), as UTF-16LE.
"""
import glob
import hashlib
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_list  # noqa: E402

TOP = program_list.TOP


def utf16(text):
    return b"\xff\xfe" + text.encode("utf-16-le", "surrogatepass")


def seeds(target):
    if target == "name_table":
        tables = ["item_pch.txt", "npc_pch.txt", "skill_pch.txt", "quest_pch.txt", "category_pch.txt"]
        for path in glob.glob(os.path.join(TOP, "tests", "*", "cases", "*", "*", "*_pch*.txt*")):
            yield path
        return
    program = next(p for p in program_list.read() if p.name == target)
    for script in program.scripts:
        yield os.path.join(TOP, "examples", "world", script)
        for path in glob.glob(os.path.join(TOP, "tests", target, "cases", "*", "*", script + "*")):
            yield path


def split(path):
    """The seeds one script file gives: the whole file where it is short, a name table or a
    ".raw" file (kept byte for byte), else its pieces, each stored as a script is."""
    with open(path, "rb") as f:
        data = f.read()
    if path.endswith(".raw"):
        yield data
        return
    text = data.decode("utf-8", "surrogateescape")
    whole = stored(path, text)
    if len(whole) <= PIECE_BYTES or "_pch" in os.path.basename(path):
        yield whole
        return
    for piece in pieces(text):
        yield stored(path, piece)


def stored(path, text):
    """The text as the programs read the file: UTF-16LE behind FF FE (without it for ".nobom")."""
    data = utf16(text)
    return data[2:] if path.endswith(".nobom") else data


def dictionary(target):
    if target == "name_table":
        words = ["[", "]", "\t=\t", "\r\n", "0x", "-", "=", "\t"]
    else:
        program = next(p for p in program_list.read() if p.name == target)
        words = set()
        for lexer in glob.glob(os.path.join(TOP, program.folder, target, "*.re")):
            with open(lexer, encoding="utf-8") as f:
                for literal in re.findall(r'"((?:[^"\\\n]|\\.){1,40})"', f.read()):
                    if "::" in literal or "%" in literal:
                        continue  # C++ strings of the actions, not script words
                    words.add(literal.encode().decode("unicode_escape"))
        words = sorted(words)
    lines = []
    for word in words:
        escaped = "".join("\\x%02X" % b for b in word.encode("utf-16-le", "surrogatepass"))
        lines.append('"%s"' % escaped)
    return "\n".join(lines) + "\n"


# The most a seed holds, in bytes: a script longer than this is cut between its records into
# seeds of whole records (a record longer than this is a seed of its own). A short input runs
# many times faster than a whole sample script and reaches the same records; the fuzzer joins
# and grows inputs from there.
PIECE_BYTES = 2048


def ends_block(line):
    """Whether a line closes a record or block of a script: it starts or ends with a word such as
    "npc_end" (a record may stand on one line), or starts with "}" or "]" (a macro's body)."""
    words = line.split()
    return bool(words) and (words[0].endswith("_end") or words[-1].endswith("_end") or words[0][0] in "}]")


def records(text):
    """The script cut before each record: before a line at the left margin (not a comment, a
    "}", a "]" or a line that starts with an end word) that follows the end of a block or a blank line, once a block has ended. The records,
    joined, are the script."""
    lines = text.splitlines(keepends=True)
    found, current, ended = [], [], False
    for i, line in enumerate(lines):
        words = line.split()
        starts = line[:1] not in ("", " ", "\t", "\r", "\n", "/", "}", "]") and not words[0].endswith("_end")
        after_block = i > 0 and (not lines[i - 1].strip() or ends_block(lines[i - 1]))
        if ended and starts and after_block:
            found.append("".join(current))
            current, ended = [], False
        current.append(line)
        ended = ended or ends_block(line)
    if current:
        found.append("".join(current))
    return found


def pieces(text):
    """The script's records in pieces of at most PIECE_BYTES once stored, each as many whole
    records in a row as fit (a longer record is a piece of its own)."""
    piece = ""
    for record in records(text):
        if piece and len(utf16(piece + record)) > PIECE_BYTES:
            yield piece
            piece = ""
        piece += record
    if piece:
        yield piece


# First bytes of the seeds: a file in 256-byte blocks with the whole head room; a pipe in 62-byte
# blocks; a file in 16-byte blocks with a head room of 3 units (for a target of two scripts, the
# second through the file, the first held in memory).
SEED_MODES = (0x3A, 0x29, 0x56)


def main():
    target, corpus, dict_file = sys.argv[1:4]
    os.makedirs(corpus, exist_ok=True)
    count = 0
    for path in seeds(target):
        if not os.path.isfile(path):
            continue
        for script in split(path):
            for mode in SEED_MODES:
                data = bytes([mode]) + script
                with open(os.path.join(corpus, hashlib.sha1(data).hexdigest()), "wb") as f:
                    f.write(data)
                count += 1
    with open(dict_file, "w") as f:
        f.write(dictionary(target))
    print(f"{target}: {count} seeds")


if __name__ == "__main__":
    main()
