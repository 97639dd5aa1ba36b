"""ai_macro.txt: macros "macro_<n>" for n = 0, 1, ...; macro_<n> takes n % 3 + 1 parameters
(talker, item, count, in that order) and uses each of them in a one-line body. At least the
first 64 are always written, the ones ai_macro_script.txt calls."""

from worldgen import write_blocks

CALLED_MACROS = 64
PARAMS = ["talker", "item", "count"]

BODIES = [
    "ShowText(talker, \"macro_{n}.htm\");",
    "if (CountItems(talker, item) == 0) GiveItems(talker, item, 1);",
    "if (CountItems(talker, item) < count) GiveItems(talker, item, count);",
]


def param_count(n):
    return n % 3 + 1


def generate(out, target_bytes):
    def make_block(n):
        params = PARAMS[:param_count(n)]
        return (f"// macro {n}: {len(params)} parameter(s)\r\n"
                f"macro_{n}({', '.join(params)})\r\n"
                "[" + BODIES[n % 3].format(n=n) + "]\r\n\r\n")

    # The called macros first, whatever the size asked for.
    out.write("".join(make_block(n) for n in range(CALLED_MACROS)))
    written = sum(2 * len(make_block(n)) for n in range(CALLED_MACROS))
    write_blocks(out, target_bytes - written, make_block, first=CALLED_MACROS)
