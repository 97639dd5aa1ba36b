"""npcdata.txt: NPCs "npc_<n>" with ids 1.., in a rotation of monsters with drop lists, merchants
with goods, guards with AI parameters and plain townsfolk, each with category lists. Drops and
goods name items "item_<n>", skill lists refer to skills "@skill_<n>"; both stay among the first
ones (at most 5000) that the item and skill generators write for a script of the same size."""

from worldgen import write_blocks

RACES = ["human", "elf", "darkelf", "orc", "dwarf", "animal", "monster", "undead", "beast", "giant"]
ATTACK_TYPES = ["sword", "blunt", "dagger", "pole", "fist", "bow", "dual", "etc"]

SHAPES = [
    # A monster: fighting figures, drops and skills.
    ("warrior",
     "\tlevel = {lv}\tRACE = {race}\tsex = male\texp = {exp}\tacquire_exp_rate = 1.5\tACQUIRE_SP = {sp}"
     "\tSTR = 35\tINT = 18\tCON = 38\tMEN = 16\tDEX = 27\tWIT = 14"
     "\tORG_HP = {hp}.25\tORG_MP = {mp}.5\tORG_HP_REGEN = 1.5\tORG_MP_REGEN = 0.7"
     "\tBASE_ATTACK_TYPE = {weapon}\tBASE_ATTACK_RANGE = 35\tBASE_DAMAGE_RANGE = {{0;0;70;110}}"
     "\tBASE_RAND_DAM = 25\tBASE_PHYSICAL_ATTACK = {atk}.37\tBASE_CRITICAL = 5\tPHYSICAL_HIT_MODIFY = 3.5"
     "\tBASE_ATTACK_SPEED = 270\tBASE_DEFEND = {defend}.9\tBASE_MAGIC_ATTACK = {atk}.5\tBASE_MAGIC_DEFEND = 52"
     "\tSKILL_LIST = {{@skill_{skill};@skill_{skill2}}}\tbase_reuse_delay = 0\tcorpse_time = 8"
     "\tITEM_MAKE_LIST = {{{{[item_{item}];1;{cnt};0.7}};{{[item_{item2}];1;1;2.25}}}}"
     "\tADDITIONAL_MAKE_LIST = {{{{[item_{item3}];1;3;30}}}}\tCORPSE_MAKE_LIST = {{}}"
     "\tcollision_radius = 11\tcollision_height = 21.5\tground_low = {{45;35;0}}\tground_high = {{110;0;0}}"
     "\tAGRO_RANGE = 300\tSTATUS = normal\tCATEGORY = {{ {cat} ; {cat2} }}"),
    # A merchant: what it sells and buys.
    ("merchant",
     "\tlevel = 70\tRACE = {race}\tSEX = female\tTEND = p\tORG_HP = 2150.25\tORG_MP = 1180.5"
     "\tSELLING_GOODS = {{{{[item_{item}];{price}}};{{[item_{item2}];{price2}}};{{[item_{item3}];15}}}}"
     "\tBUYING_GOODS = {{{{[item_{item2}];{price}}}}}\tNPC_AI = {{[merchant]}}\tCAN_BE_ATTACKED = 0"
     "\tcollision_radius = 7\tcollision_height = 20\tCATEGORY = {{ {cat} }}"),
    # A guard: an AI with parameters, friends and a clan.
    ("guard",
     "\tLEVEL = {lv}\tRace = human\tSex = male\tTEND = a\tORG_HP = {hp}\tORG_MP = {mp}"
     "\tBase_Attack_Type = pole\tUNDYING = 0\tFRIENDS = {{human;elf;dwarf}}\tCLAN = {{town_guard}}"
     "\tCLAN_HELP_RANGE = 300\tignore_clan_list = {{}}"
     "\tNPC_AI = {{[guard_ai];{{[patrol]=1}};{{[shout]=[help me]}};{{[speed]=1.5}};}}"
     "\tfly_low = {{0;0;0}}\tfloat_low = {{0;0;0}}\tunderwater_low = {{0;0;0}}"
     "\tCATEGORY = {{ {cat} ; {cat2} ; {cat} }}"),
    # Townsfolk: a few settings and an AI without parameters.
    ("teleporter",
     "\tlevel = 50\trace = {race}\tsex = female\tNPC_AI = {{[teleporter_ai]}}\tSLOT_RHAND = [item_{item}]"
     "\tSAFE_HEIGHT = 120\tORG_JUMP = 40\tMAX_ITEM = 8\tWEIGHT_LIMIT = 60000\tCATEGORY = {{}}"),
]


def generate(out, target_bytes):
    # The item and skill generators write an item or a skill per kilobyte or so.
    span = max(1, min(5000, target_bytes // 2048))
    def make_block(n):
        class_word, shape = SHAPES[n % len(SHAPES)]
        fields = shape.format(
            lv=n % 80 + 1, race=RACES[n % len(RACES)], exp=n % 9000 + 100, sp=n % 700,
            hp=n % 5000 + 100, mp=n % 2000 + 50, weapon=ATTACK_TYPES[n % len(ATTACK_TYPES)],
            atk=n % 300 + 10, defend=n % 200 + 30, skill=n % span + 1, skill2=(n * 7) % span + 1,
            item=n % span + 1, item2=(n * 13) % span + 1, item3=(n * 31) % span + 1,
            cnt=n % 5 + 1, price=n % 900 + 10, price2=n % 70 + 1, cat=n % 40 + 1,
            cat2=(n * 3) % 40 + 1)
        block = f"npc_begin\t{class_word}\t{n}\t[npc_{n}]{fields}\tnpc_end\r\n"
        if n % 64 == 1:
            block = f"// NPCs {n} to {n + 63}\r\n" + block
        return block

    write_blocks(out, target_bytes, make_block, first=1)
