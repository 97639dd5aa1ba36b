"""One module per script kind; see tools/worldgen.py."""


def write_blocks(out, target_bytes, block, first=1):
    """Writes block(n) for n = first, first + 1, ... until about target_bytes bytes, counted as
    UTF-16, are written."""
    written = 0
    n = first
    chunk = []
    while written < target_bytes:
        text = block(n)
        chunk.append(text)
        written += 2 * len(text)
        n += 1
        if len(chunk) >= 4096:
            out.write("".join(chunk))
            chunk.clear()
    out.write("".join(chunk))
