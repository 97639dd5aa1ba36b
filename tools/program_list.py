"""The suite's one list of programs, programs.txt at the top of the source tree: one program a
line, in the order a world runs them, with its folder, the scripts it reads (the first is its own),
the tables it writes and its arguments; "-" for none, lists comma-separated."""
import os
from collections import namedtuple

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

Program = namedtuple("Program", "name folder scripts tables args")


def read(path=os.path.join(TOP, "programs.txt")):
    """The programs of the list, in run order."""
    def items(field):
        return [] if field == "-" else field.split(",")

    programs = []
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split()
            if len(fields) != 5:
                raise ValueError(f"{path}: a line without its five columns: {line.rstrip()}")
            name, folder, scripts, tables, args = fields
            programs.append(Program(name, folder, items(scripts), items(tables), items(args)))
    return programs


def binary(build, program):
    """The built program under the build folder, or None."""
    path = os.path.join(build, program.folder, program.name, program.name)
    return path if os.access(path, os.X_OK) else None
