"""fstring.txt: formatted-string entries 0.., one a line, each a number, a tab and a bracketed
text; some texts hold "%d" conversions. Entry numbers stay below 2,000,000, the table's limit."""

from worldgen import write_blocks

LIMIT = 2000000


def generate(out, target_bytes):
    def make_block(n):
        if n % 5 == 0:
            return f"{n}\t[Reward of step %d for entry {n}]\r\n"
        return f"{n}\t[Choice text number {n}: tell me more about it]\r\n"

    # Every entry takes more than 80 bytes, so the numbers stay below the limit.
    write_blocks(out, min(target_bytes, LIMIT * 80), make_block, first=0)
