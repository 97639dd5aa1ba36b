"""categorydata.txt: categories of plain member numbers and references to earlier categories."""


def generate(out, target_bytes):
    written = 0
    n = 0
    chunk = []
    while written < target_bytes:
        members = [str(n), str(n * 7 % 1000)]
        if n > 0:
            members.append(f"@cat_{n - 1}")
        block = (
            "category_define_begin\r\n"
            f"\tname = [cat_{n}]\r\n"
            f"\tcategory = {{ {' ; '.join(members)} }}\r\n"
            "category_define_end\r\n"
        )
        chunk.append(block)
        written += 2 * len(block)
        n += 1
        if len(chunk) >= 4096:
            out.write("".join(chunk))
            chunk.clear()
    out.write("".join(chunk))
