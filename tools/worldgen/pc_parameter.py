"""pc_parameter.txt: the parameter sections in turn, again and again: base-template lists and
values for the 18 templates, level tables, per-class hit point and mana tables for the 58
classes, and the fixed tables, with a comment now and then. Every list holds as many numbers as
its section needs."""

from worldgen import write_blocks
from worldgen.skillacquire import CLASSES

TEMPLATES = [
    "FFighter", "MFighter", "FMagic", "MMagic", "FElfFighter", "MElfFighter", "FElfMagic",
    "MElfMagic", "FDarkelfFighter", "MDarkelfFighter", "FDarkelfMagic", "MDarkelfMagic",
    "FOrcFighter", "MOrcFighter", "FShaman", "MShaman", "FDwarfFighter", "MDwarfFighter",
]
ATTACK_TYPES = ["none", "sword", "blunt", "dagger", "pole", "fist", "bow", "etc"]
LIST_SECTIONS = [
    ("initial_default_attribute", 6), ("initial_lowest_attribute", 6),
    ("initial_highest_attribute", 6), ("base_damage_range", 6), ("org_hp_regen", 7),
    ("org_mp_regen", 7), ("moving_speed", 8), ("pc_collision_box_table", 2),
]
VALUE_SECTIONS = [
    "base_physical_attack", "base_critical", "base_attack_type", "base_attack_speed",
    "base_defend", "base_magic_attack", "base_magic_defend", "base_can_penetrate",
    "base_attack_range", "base_rand_dam", "org_jump", "pc_breath_bonus_table",
]
LEVEL_SECTIONS = ["level_bonus", "level_attribute_bonus1", "level_attribute_bonus2",
                  "pc_karma_increase_table"]
FIXED = [
    "regen_move_mode_bonus_begin\tsit = 140%\tstand = 105%\tlow = 100%\thigh = 75%"
    "\tregen_move_mode_bonus_end\r\n",
    "noise_move_mode_bonus_begin\tsit = 0%\tstand = 25%\tlow = 60%\thigh = 100%"
    "\tnoise_move_mode_bonus_end\r\n",
    "hit_cond_bonus_begin\tahead = 0%\tside = 8%\tback = 25%\thigh = 4%\tlow = -4%"
    "\tdark = -12%\train = -2%\thit_cond_bonus_end\r\n",
    "pc_karma_increase_constant_begin\tpenalty_start_karma = 1\tpenalty_duration_default = 3000"
    "\tpenalty_duration_increase = 1.25\tdown_time_multiple = 3\tcriminal_duration_multiple = 0.6"
    "\tpc_karma_increase_constant_end\r\n",
]


def number(seed):
    if seed % 3 == 0:
        return f"{seed % 200}.{seed % 10}"
    return str(seed % 400 - 20)


def generate(out, target_bytes):
    kinds = len(LIST_SECTIONS) + len(VALUE_SECTIONS) + len(LEVEL_SECTIONS) + 2 + len(FIXED)

    def make_block(n):
        kind = n % kinds
        lines = []
        if kind < len(LIST_SECTIONS):
            stem, count = LIST_SECTIONS[kind]
            lines.append(f"{stem}_begin\r\n")
            for t, template in enumerate(TEMPLATES):
                numbers = " ; ".join(number(n + t * 7 + i) for i in range(count))
                lines.append(f"\t{template} = {{ {numbers} }}\r\n")
            lines.append(f"{stem}_end\r\n")
            return "".join(lines)
        kind -= len(LIST_SECTIONS)
        if kind < len(VALUE_SECTIONS):
            stem = VALUE_SECTIONS[kind]
            lines.append(f"{stem}_begin\r\n")
            for t, template in enumerate(TEMPLATES):
                value = ATTACK_TYPES[(n + t) % len(ATTACK_TYPES)] if stem == "base_attack_type" \
                    else number(n + t)
                lines.append(f"\t{template} = {value}\r\n")
            lines.append(f"{stem}_end\r\n")
            return "".join(lines)
        kind -= len(VALUE_SECTIONS)
        if kind < len(LEVEL_SECTIONS):
            stem = LEVEL_SECTIONS[kind]
            key = "attribute" if stem.startswith("level_attribute") else "lvl"
            last = 100 if key == "attribute" else 71
            lines.append(f"{stem}_begin /* {key} table */\r\n")
            for k in range(1, last + 1):
                lines.append(f"\t{key}_{k} = {number(n + k)}\r\n")
            lines.append(f"{stem}_end\r\n")
            return "".join(lines)
        kind -= len(LEVEL_SECTIONS)
        if kind < 2:
            table = "hp" if kind == 0 else "mp"
            name = CLASSES[n % len(CLASSES)][0]
            lines.append(f"// {name}'s {table} by level\r\n{name}_{table}_table_begin\r\n")
            for k in range(1, 72):
                lines.append(f"\tlvl_{k} = {k * 12 + n % 50}.{k % 10}\r\n")
            lines.append(f"{name}_{table}_table_end\r\n")
            return "".join(lines)
        kind -= 2
        return FIXED[kind]

    write_blocks(out, target_bytes, make_block, first=0)
