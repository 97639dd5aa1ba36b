"""npcpos.txt: convex territories "terr_<n>" (hexagons and rectangles at coordinates in the
hundreds of thousands, the scale of a full-size world) and, after each territory, an NPC maker
that spawns into it and the territory before it, with NPC definitions in a rotation of property
sets. NPC names "npc_<n>" stay among the first ones (at most 2000) that the NPC generator writes
for a script of the same size; territories are named only after their definition, as the checker
requires."""

from worldgen import write_blocks

UNITS = ["sec", "min", "hour", "day"]

NPC_SHAPES = [
    # A roaming monster.
    "\t\tpos = anywhere\ttotal = {total}\trespawn = {respawn} {unit}\trespawn_rand = 10 sec\r\n",
    # A fixed NPC with a heading, saved across restarts.
    "\t\tpos = {{{x};{y};{z};{heading}}}\ttotal = 1\trespawn = no\tdbname = [db_{n}]"
    "\tdbsaving = {{death_time;parameters;pos}}\r\n",
    # A patrol with way points, escorts and AI parameters.
    "\t\tpos = {{{{{x};{y};{z};0;60%}};{{{x2};{y2};{z};16384;40%}}}}\ttotal = 2\trespawn = 5 min"
    "\tai = [patrol_ai]\tnickname = [Patrol {n}]\tPrivates = [escort_{n}]\r\n"
    "\t\tWayPoints = {{({x};{y};{z});({x2};{y2};{z})}}\tWayPointDelays = {{10 sec;20 sec}}\r\n"
    "\t\tai_parameters = {{[route]=[r{n}];[shout]=[help me]}}\r\n",
    # A boss that brings others when it dies.
    "\t\tpos = anywhere\ttotal = 1\trespawn = 1 day"
    "\twhen_extinction_create = {{30 min, maker_spawn}}"
    "\ton_delete_create (1 min, {{[terr_{n}];[terr_{prev}]}})\r\n",
]

SPAWN_TIMES = [
    "",
    "\tspawn_time = anytime",
    "\tspawn_time = (20;6)",
    "\tspawn_time = door_open ([gate_{n}])",
    "\tspawn_time = siege_warfare_start (3)",
]


def generate(out, target_bytes):
    # The NPC generator writes an NPC per kilobyte or so.
    span = max(1, min(2000, target_bytes // 2048))

    def make_block(n):
        cx = (n * 7919) % 600000 - 300000
        cy = (n * 104729) % 600000 - 300000
        z = -3000 + n % 500
        if n % 2:
            corners = [(cx - 2000, cy - 1000), (cx, cy - 2300), (cx + 2000, cy - 1000),
                       (cx + 2000, cy + 1000), (cx, cy + 2300), (cx - 2000, cy + 1000)]
        else:
            corners = [(cx - 1500, cy - 1500), (cx + 1500, cy - 1500),
                       (cx + 1500, cy + 1500), (cx - 1500, cy + 1500)]
        points = ";".join(f"{{{x};{y};{z - 200};{z + 200}}}" for x, y in corners)
        prev = max(n - 1, 0)
        spawn_time = SPAWN_TIMES[n % len(SPAWN_TIMES)].format(n=n)
        maximum = f"\tmaximum_npc = {n % 30 + 5}" if spawn_time or n % 3 else ""
        banned = f"\tbanned_territory = {{[terr_{max(n - 2, 0)}]}}" if n % 4 == 1 else ""
        npcs = []
        for k in range(1 + n % 3):
            m = n * 3 + k
            shape = NPC_SHAPES[m % len(NPC_SHAPES)]
            npcs.append(f"\tnpc_begin\t[npc_{m % span + 1}]\r\n" + shape.format(
                n=n, prev=prev, total=m % 9 + 1, respawn=m % 50 + 1, unit=UNITS[m % 4],
                x=cx, y=cy, x2=cx + 500, y2=cy - 500, z=z, heading=(m * 4096) % 65536) +
                "\tnpc_end\r\n")
        block = (
            f"territory_begin\t[terr_{n}]\r\n{{{points}}}\r\nterritory_end\r\n"
            f"npcmaker_begin\t[terr_{n}];[terr_{prev}]{banned}\tinitial_spawn = all"
            f"{spawn_time}{maximum}\r\n{''.join(npcs)}npcmaker_end\r\n")
        if n % 64 == 0:
            block = f"// territories {n} to {n + 63}\r\n" + block
        return block

    write_blocks(out, target_bytes, make_block, first=0)
