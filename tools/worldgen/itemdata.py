"""itemdata.txt: items "item_<n>" with ids 1.., in a rotation of weapon, armour, jewellery,
consumable, asset and quest-item shapes, with word fields, number and word lists, categories
("cat_<n>" positions 0..) and now and then an item set.

Item skills stay [none]: gearscan ends its run at an item skill that no table holds, and the
script is also checked on its own. Weapons name a skill "skill_<n>" as their critical attack
skill and sets as their set skill, which gearscan does not look up."""

from worldgen import write_blocks

SHAPES = [
    # Weapon.
    "\titem_type = weapon\tslot_bit_type = {{{hand}}}\tarmor_type = none\tetcitem_type = none"
    "\tweight = {weight}\tprice = ${price}\tcrystal_type = {grade}\tcrystal_count = {count}"
    "\tmaterial_type = {material}\tphysical_damage = {power}\trandom_damage = 8"
    "\tweapon_type = {weapon}\tcritical = 7\thit_modify = 0.{n5}\tavoid_modify = 0"
    "\tdual_fhit_rate = 0\tattack_range = 35\tdamage_range = {{0;0;35;110}}\tattack_speed = 360"
    "\treuse_delay = 0\tmp_consume = 0\tmagical_damage = {half}\tdurability = 90\tdamaged = 0"
    "\tenchanted = 0\tsoulshot_count = 1\tspiritshot_count = 1\tcan_penetrate = 0"
    "\tcritical_attack_skill = [skill_{skill}]\tmp_bonus = {n5}\titem_skill = [none]"
    "\tis_trade = 1\tis_drop = 1\tis_destruct = 1\tblessed = 0\tgraphic = {n}"
    "\tcategory = {{{cat};{cat2}}}\tdefault_action = action_equip",
    # Armour, some keywords in other cases.
    "\tITEM_TYPE = Armor\tSlot_Bit_Type = {{{body}}}\tarmor_type = {armor}\tmaterial_type = {material}"
    "\tcrystal_type = {grade}\tWeight = {weight}\tprice = ${price}\tphysical_defense = {power}"
    "\tmagical_defense = {half}\tshield_defense = 0\tshield_defense_rate = 0.0\tdurability = 120"
    "\tenchanted = 0\tCATEGORY = {{{cat}}}\tDefault_Action = ACTION_EQUIP",
    # Jewellery.
    "\titem_type = accessary\tslot_bit_type = {{rear;lear}}\tmaterial_type = {material}"
    "\tweight = 120\tprice = ${price}\tmagical_defense = {half}\tcrystal_type = {grade}"
    "\tcategory = {{}}\tdefault_action = action_equip",
    # Consumable.
    "\titem_type = etcitem\tetcitem_type = {etc}\tconsume_type = consume_type_stackable"
    "\tis_stacked = 1\timmediate_effect = 1\tstack_count = 100\tinitial_count = 1"
    "\tmaximum_count = 1000\tweight = {n5}\tprice = ${price}\tmaterial_type = liquid"
    "\tis_consumed = 1\tconsume_time = 0\titem_skill = [none]\thtml = [item_{n}.htm]"
    "\tcategory = {{{cat}}}\tdefault_action = action_skill_reduce",
    # Asset.
    "\titem_type = asset\tconsume_type = consume_type_asset\tweight = 0\tprice = $1"
    "\tname_id = {n}\tdescription_id = {n}\tdefault_action = action_none",
    # Quest item.
    "\titem_type = questitem\tis_trade = 0\tis_drop = 0\tis_destruct = 0\tweight = 0"
    "\tequip_pet = {{}}\tsize = 1\tdefault_action = action_none",
]
CLASSES = ["weapon", "armor", "accessary", "etcitem", "asset", "questitem"]
GRADES = ["none", "d", "c", "b", "a", "s"]
MATERIALS = ["steel", "fine_steel", "bronze", "wood", "leather", "cloth", "mithril", "oriharukon",
             "damascus_steel", "bone_of_dragon", "blood_steel", "silver", "gold", "crystal"]
WEAPONS = ["sword", "blunt", "dagger", "pole", "fist", "bow", "etc", "dual", "dualfist"]
HANDS = ["rhand", "lrhand", "rhand"]
BODIES = ["chest", "legs", "head", "gloves", "feet", "onepiece", "underwear;back"]
ARMORS = ["light", "heavy", "magic", "none"]
ETCS = ["potion", "scroll", "arrow", "spellbook", "recipe", "material", "pet_collar"]


def generate(out, target_bytes):
    def make_block(n):
        shape = n % len(SHAPES)
        fields = SHAPES[shape].format(
            n=n, n5=n % 5, hand=HANDS[n % len(HANDS)], body=BODIES[n % len(BODIES)],
            weight=n % 5000 + 100, price=n * 7 % 100000, grade=GRADES[n % len(GRADES)],
            count=n % 300, material=MATERIALS[n % len(MATERIALS)], power=n % 300 + 5,
            half=n % 150, weapon=WEAPONS[n % len(WEAPONS)], armor=ARMORS[n % len(ARMORS)],
            etc=ETCS[n % len(ETCS)], skill=n % 500 + 1, cat=n % 100, cat2=(n * 7) % 100)
        block = f"item_begin\t{CLASSES[shape]}\t{n}\t[item_{n}]\r\n{fields}\r\nitem_end\r\n"
        if n % 64 == 1:
            block = f"// items {n} to {n + 63}\r\n" + block
        if n % 20 == 0:
            block += (f"set_begin\t{n // 20}\tslot_chest = {n - 3}\tslot_legs = {n - 9}"
                      f"\tslot_head = {n - 15}\tset_skill = [skill_{n % 500 + 1}]"
                      f"\tp_def_inc = {{5;{n % 50}}}\tslot_additional = [item_{n - 1}]\r\nset_end\r\n")
        return block

    write_blocks(out, target_bytes, make_block, first=1)
