"""categorydata.txt: categories of member numbers and references to earlier categories."""


def generate(out, target_bytes):
    written = 0
    n = 0
    chunk = []
    while written < target_bytes:
        members = [str((n * 31 + k * 7) % 100000) for k in range(20 + n % 80)]
        for back in (1, 2, 3):
            if n >= back:
                members.append(f"@cat_{n - back}")
        block = (
            "category_define_begin\r\n"
            f"\tname = [cat_{n}]\r\n"
            f"\tcategory = {{ {' ; '.join(members)} }}\r\n"
            "category_define_end\r\n"
        )
        chunk.append(block)
        written += 2 * len(block)
        n += 1
        if len(chunk) >= 1024:
            out.write("".join(chunk))
            chunk.clear()
    out.write("".join(chunk))
