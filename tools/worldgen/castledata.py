"""castledata.txt: castles "castle_<n>" and clan halls "agit_<n>" in turn, with territories,
points, NPC lists, a siege date and tax rates. Owned and additional NPCs are "npc_<n>" among the
first ones that the NPC generator writes for a script of the same size (at most 4000, which a
world of 4 MB already holds: fortscan stops at the first NPC no table names), or the residence
itself; gates, walls and the holything are names nothing looks up."""

from worldgen import write_blocks


def generate(out, target_bytes):
    # The NPC generator writes an NPC per two kilobytes or so.
    span = max(1, min(4000, target_bytes // 4096))

    def npc(k):
        return f"[npc_{k % span + 1}]"

    def quad(x, y, size):
        return f"{{{x};{x + size};{y};{y + size}}}"

    def point(x, y, z):
        return f"{{{x};{y};{z}}}"

    def make_block(n):
        x = (n * 1733) % 200000 - 100000
        y = (n * 977) % 200000 - 50000
        name = f"castle_{n}" if n % 2 else f"agit_{n}"
        owned = ";".join(f"{{{npc(n * 3 + k)};{k + 1}}}" for k in range(2 + n % 5))
        added = ";".join(f"{{{npc(n * 7 + k)};{k + 1};{60 * (k + 1)}}}" for k in range(1 + n % 3))
        fields = (
            f"\tresidence_territory = {{{quad(x, y, 2000)};{quad(x + 2000, y, 1500)}}}\r\n"
            f"\tbattlefield_territory = {{{quad(x - 1000, y - 1000, 5000)}}}\r\n"
            f"\theadquarter_territory = {{{{{quad(x + 100, y + 100, 300)};{quad(x + 500, y + 100, 300)}}}}}\r\n"
            f"\tdomain_territory = {{{quad(x - 50000, y - 50000, 90000)}}}\r\n"
            "\tmanor_territory = {{;;;}}\r\n"
            f"\towner_restart_point = {point(x + 500, y + 500, -2700)}\r\n"
            "\tchao_restart_point = {;;}\r\n"
            f"\tmercenary_point_list = {{{point(x + 10, y, -2700)};{point(x + 20, y, -2700)}}}\r\n"
            f"\tother_restart_village_list = {{{point(x + 9000, y, -3100)}}}\r\n"
            f"\tbanish_point_list = {{{point(x + 9000, y + 10, -3100)}}}\r\n"
            f"\towning_npc_list = {{{owned};{{[{name}];9}}}}\r\n"
            f"\tadditional_npc_list = {{{added}}}\r\n"
            f"\tboss_npc_list = {{[boss_{n}]}}\r\n"
            f"\tagit_list = {{[agit_{n + 1}];[agit_{n + 3}]}}\r\n"
            f"\tnext_siege = 2026/{n % 12 + 1}/{n % 28 + 1}/20/00\r\n"
            "\tsiege_term = 14\r\n"
            f"\tresidence_state = {('initial', 'normal', 'siege')[n % 3]}\r\n"
            f"\tresidence_gate_list = {{[gate_{n}_outer];[gate_{n}_inner]}}\r\n"
            f"\tbreakable_wall_list = {{[wall_{n}]}}\r\n"
            f"\tholything = {{[artifact_{n}];{point(x + 700, y + 700, -2500)}}}\r\n"
            f"\tresidence_grade = {n % 5 + 1}\r\n"
            f"\ttax_rate = {n % 15}\r\n"
            "\ttax_sysget_rate = $0\r\n"
        )
        if n % 2:
            block = f"castle_begin\t[{name}]\t{n}\r\n{fields}castle_end\r\n"
        else:
            block = f"agit_begin\t[{name}]\t{n}\r\n{fields}agit_end\r\n"
        if n % 64 == 1:
            block = f"// residences {n} to {n + 63}\r\n" + block
        return block

    write_blocks(out, target_bytes, make_block, first=1)
