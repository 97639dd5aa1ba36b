"""skillacquire.txt: class blocks in the order of the character classes, again and again, each with
skill entries naming skills "skill_<n>" and items "item_<n>" of the small worlds the benchmark
writes first, some with references, empty item lists, include words and comments."""

from worldgen import write_blocks

# The character classes by id, as the scripts spell them (assasin with one s); the ones marked
# True have an include word.
CLASSES = [
    ("fighter", True), ("warrior", True), ("gladiator", False), ("warlord", False),
    ("knight", True), ("paladin", False), ("dark_avenger", False), ("rogue", True),
    ("treasure_hunter", False), ("hawkeye", False), ("mage", True), ("wizard", True),
    ("sorcerer", False), ("necromancer", False), ("warlock", False), ("cleric", True),
    ("bishop", False), ("prophet", False), ("elven_fighter", True), ("elven_knight", True),
    ("temple_knight", False), ("swordsinger", False), ("elven_scout", True),
    ("plain_walker", False), ("silver_ranger", False), ("elven_mage", True),
    ("elven_wizard", True), ("spellsinger", False), ("elemental_summoner", False),
    ("oracle", True), ("elder", False), ("dark_fighter", True), ("palus_knight", True),
    ("shillien_knight", False), ("bladedancer", False), ("assasin", True),
    ("abyss_walker", False), ("phantom_ranger", False), ("dark_mage", True),
    ("dark_wizard", True), ("spellhowler", False), ("phantom_summoner", False),
    ("shillien_oracle", True), ("shillien_elder", False), ("orc_fighter", True),
    ("orc_raider", True), ("destroyer", False), ("orc_monk", True), ("tyrant", False),
    ("orc_mage", True), ("orc_shaman", True), ("overlord", False), ("warcryer", False),
    ("dwarven_fighter", True), ("scavenger", True), ("bounty_hunter", False),
    ("artisan", True), ("warsmith", False),
]
INCLUDABLE = [name for name, includable in CLASSES if includable]

# Names the small worlds written before this script hold.
SKILLS = 2000
ITEMS = 1000


def generate(out, target_bytes):
    def make_block(n):
        name = CLASSES[n % len(CLASSES)][0]
        lines = [f"{name}_begin\r\n"]
        if n % len(CLASSES) >= 2:
            lines.append(f"\tinclude_{INCLUDABLE[n % len(INCLUDABLE)]}\r\n")
        for k in range(12):
            skill = (n * 12 + k) % SKILLS + 1
            item = (n * 7 + k) % ITEMS + 1
            if k % 4 == 0:
                items = f"{{{{[item_{item}];{k + 1}}};{{[item_{item % ITEMS + 1}];1}}}}"
            elif k % 4 == 1:
                items = "{}"
            else:
                items = f"{{{{[item_{item}];$1}}}}"
            lines.append(
                f"\tskill_begin\tskill_name = [skill_{skill}]\tget_lv = {k * 5 + 1}"
                f"\tlv_up_sp = {skill * 13 % 90000}\titem_needed = {items}\titem_num = {k % 3}"
                f"\tneed_quest = {'true' if k % 5 == 0 else 'false'}"
                f"\tauto_get = {'true' if k < 2 else 'false'}\tskill_end\r\n")
        if n % 16 == 0:
            lines.insert(1, f"\t// class block {n} /* still a line comment */\r\n")
            lines.append(f"\tskill_begin /* by reference */ skill_name = [skill_{n % SKILLS + 1}]"
                         f"\tget_lv = @item_{n % ITEMS + 1}\tskill_end\r\n")
        lines.append(f"{name}_end\r\n")
        return "".join(lines)

    write_blocks(out, target_bytes, make_block, first=0)
