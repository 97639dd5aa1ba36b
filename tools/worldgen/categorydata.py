"""categorydata.txt: categories of member numbers and references to earlier categories."""

from worldgen import write_blocks


def generate(out, target_bytes):
    def make_block(n):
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
        return block

    write_blocks(out, target_bytes, make_block, first=0)
