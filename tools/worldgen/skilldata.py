"""skilldata.txt: skills "skill_<n>" with ids 1.., each at level 1 to 3, in a rotation of active,
magic, toggle and passive shapes with conditions, effects and category lists."""

from worldgen import write_blocks

SHAPES = [
    # Active attack with a weapon condition.
    "\toperate_type = A1\tmagic_level = {lv}\tmp_consume2 = {mp}\thp_consume = 0"
    "\tcast_range = 60\teffective_range = 450\tskill_hit_time = 1.25\tskill_cool_time = 0.5"
    "\treuse_delay = 12\tattribute = attr_sword\teffect_point = -{power}\ttarget_type = enemy"
    "\taffect_scope = single\taffect_object = not_friend\tnext_action = attack"
    "\toperate_cond = {{{{equip_weapon;{{sword;blunt;dual}}}}}}"
    "\teffect = {{{{i_p_attack;{power}.5}};{{i_add_hate;{mp}}}}}\tcategory = {{ 1 ; {cat} }}",
    # Magic with two costs, a debuff and a race condition.
    "\toperate_type = A2\tis_magic = 1\tmagic_level = {lv}\tmp_consume1 = {mp}.4"
    "\tmp_consume2 = {mp}.7\tcast_range = 500\teffective_range = 1000\tskill_hit_time = 3.5"
    "\treuse_delay = 6\tactivate_rate = 80\tlv_bonus_rate = 2\tbasic_property = men"
    "\tabnormal_time = 30\tabnormal_lv = {lv}\tabnormal_type = poison"
    "\tabnormal_visual_effect = green_haze\tattribute = attr_poison\teffect_point = -{power}"
    "\ttarget_type = enemy_only\taffect_scope = range\taffect_range = 150\taffect_object = not_friend"
    "\toperate_cond = {{{{target_race;race_undead}};{{remain_hp_per;50}}}}"
    "\teffect = {{{{t_hp;-{power}.25;5}};{{p_speed;{{all}};-30;per}}}}\tcategory = {{ {cat} }}",
    # Heal on friends, consuming an item.
    "\toperate_type = A1\tis_magic = 1\tmagic_level = {lv}\tmp_consume2 = {mp}"
    "\titem_consume = {{[item_{item}];1}}\tcast_range = 500\teffective_range = 1000"
    "\tskill_hit_time = 5\treuse_delay = 1\tattribute = attr_holy\teffect_point = {power}"
    "\ttarget_type = target\taffect_scope = party\taffect_object = friend"
    "\tunavailable_cond = {{{{can_summon}}}}"
    "\teffect = {{{{i_heal;{power}}};{{i_dispel_by_name;{{[poison];[bleed]}}}}}}",
    # Toggle consuming mp over time.
    "\toperate_type = T\tmagic_level = {lv}\tmp_consume2 = {mp}\treuse_delay = 5"
    "\tabnormal_time = -1\tabnormal_type = vampiric\ttarget_type = self\taffect_scope = single"
    "\taffect_object = friend\teffect = {{{{c_mp;-0.8;5}};{{p_critical_rate;{lv}0;diff}}}}",
    # Passive mastery.
    "\toperate_type = P\tmagic_level = {lv}\ttarget_type = self\taffect_scope = single"
    "\taffect_object = friend\teffect = {{{{p_physical_defence;{{armor_heavy;armor_light}};{power}.4;diff}};"
    "{{p_hp_regen_by_move_mode;sit;10;per}};{{p_trade;1;2;3;4;5;6}}}}",
]


def generate(out, target_bytes):
    def make_block(n):
        shape = SHAPES[n % len(SHAPES)]
        fields = shape.format(lv=n % 70 + 1, mp=n % 90 + 5, power=n % 400 + 20,
                              cat=n % 40 + 2, item=n % 5000 + 1)
        block = f"skill_begin\tskill_name = [skill_{n}]\tskill_id = {n}\tlevel = {n % 3 + 1}" \
                f"{fields}\tskill_end\r\n"
        if n % 64 == 1:
            block = f"/* skills {n} to {n + 63} /* nested */ */\r\n// line comment\r\n" + block
        return block

    write_blocks(out, target_bytes, make_block, first=1)
