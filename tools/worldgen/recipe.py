"""recipe.txt: recipes "recipe_<n>" with ids 1.., each with its level and costs and the four item
lists (material always filled, the others now and then empty). Every item is an "item_<n>" among
the first ones (at most 5000) that the item generator writes for a script of the same size."""

from worldgen import write_blocks


def generate(out, target_bytes):
    # The item generator writes an item per kilobyte or so.
    span = max(1, min(5000, target_bytes // 2048))

    def item(k):
        return f"[item_{k % span + 1}]"

    def make_block(n):
        materials = ";".join(f"{{{item(n * 7 + k)};{k * 3 + 1}}}" for k in range(2 + n % 4))
        fee = f"{{{{[item_{(n * 5) % span + 1}];${n % 900 + 100}}}}}" if n % 3 else "{}"
        catalyst = f"{{{{{item(n * 11)};1}}}}" if n % 4 == 0 else "{}"
        products = ";".join(f"{{{item(n + k)};{n % 50 + 1}}}" for k in range(1 + n % 2))
        block = (
            f"recipe_begin\t[recipe_{n}]\t{n}\r\n"
            f"\tlevel = {n % 9 + 1}\tmp_consume = {n % 200 + 10}\tsuccess_rate = {60 + n % 41}"
            f"\titem_id = {n % span + 1}\r\n"
            f"\tmaterial = {{{materials}}}\r\n"
            f"\tnpc_fee = {fee}\r\n"
            f"\tcatalyst = {catalyst}\r\n"
            f"\tproduct = {{{products}}}\r\n"
            "recipe_end\r\n"
        )
        if n % 64 == 1:
            block = f"/* recipes {n} to {n + 63} */\r\n" + block
        return block

    write_blocks(out, target_bytes, make_block, first=1)
