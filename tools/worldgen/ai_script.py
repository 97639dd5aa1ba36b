"""ai_script.txt: AI classes, the first ones named after the NPCs "npc_<n>" that the quest
generator gives event handlers (at most 5000 for a script of the same size), the rest "ai_<n>".
A rotation of class shapes writes handlers in every form the merge grammar allows: headers with
and without parameters, blanks and comments around their parts, handler sections and classes
without one, events of no quest kind, nested blocks and block comments."""

from worldgen import write_blocks

SHAPES = [
    # A talking NPC: parameters, a handler section, a TALKED and a MY_DYING handler.
    "class {name} : base_npc\r\n"
    "{{\r\n"
    "parameter:\r\n"
    "\tint Level = {lv};\r\n"
    "\tstring greeting_page = \"{name}_greeting.htm\";\r\n"
    "handler:\r\n"
    "\tEventHandler TALKED(talker)\r\n"
    "\t{{\r\n"
    "\t\tif (talker.level < Level)\r\n"
    "\t\t{{\r\n"
    "\t\t\tShowText(talker, greeting_page);   // too young\r\n"
    "\t\t\treturn;\r\n"
    "\t\t}}\r\n"
    "\t\tsuper;\r\n"
    "\t}}\r\n"
    "\r\n"
    "\tEventHandler MY_DYING()\r\n"
    "\t{{\r\n"
    "\t\tDropItems(\"item_{item}\", {lv});\r\n"
    "\t}}\r\n"
    "}}\r\n\r\n",
    # A class without a handler section label; headers on one line with their block.
    "class {name} : citizen {{\r\n"
    "\tEventHandler QUEST_ACCEPTED(quest_id, talker) {{ PlaySound(talker, \"sound.quest_taken\"); }}\r\n"
    "\tEventHandler TIMER_FIRED_EX(timer_id) {{ if (timer_id == {lv}) {{ Despawn(); }} }}\r\n"
    "}}\r\n\r\n",
    # Blanks and comments around every part of the headers; nested block comments.
    "/* {name}: a guard\r\n"
    "   /* patrols {{ by day }} */ and rests by night */\r\n"
    "class  {name}  :  guard_base\r\n"
    "{{\r\n"
    "handler :\r\n"
    "\tEventHandler  ATTACKED ( attacker , damage ) // hurt\r\n"
    "\t{{\r\n"
    "\t\tif ( damage > {lv} * 10 ) {{ Shout(\"To arms!\"); WantToAttack(attacker, 1, damage); }}\r\n"
    "\t}}\r\n"
    "\tEventHandler SPELLED( caster , skill_id ) /* cast */ {{\r\n"
    "\t\tWantToAttack(caster, 1, {lv});\r\n"
    "\t}}\r\n"
    "\tEventHandler CREATED() {{ StartTimerEx({lv}, 60000); }}\r\n"
    "}}\r\n\r\n",
    # Events of no quest kind, and no quest handler at all.
    "class {name}\r\n"
    "{{\r\n"
    "handler:\r\n"
    "\tEventHandler SEES_VISITOR(creature)\r\n"
    "\t{{\r\n"
    "\t\tif (creature.is_player == 1 && creature.level > {lv}) {{ Say(\"Welcome, traveller.\"); }}\r\n"
    "\t}}\r\n"
    "\tEventHandler NOTHING_TO_DO() {{ MoveAround({lv}, {item}); }}\r\n"
    "\tEventHandler MENU_SELECTED(talker, ask, reply)\r\n"
    "\t{{\r\n"
    "\t\tselect (ask) {{ case 1: {{ ShowText(talker, \"menu_{lv}.htm\"); }} break; }}\r\n"
    "\t}}\r\n"
    "}}\r\n\r\n",
]


def generate(out, target_bytes):
    # The quest generator names NPCs "npc_1" .. "npc_<span>" for a script of the same size.
    span = max(1, min(5000, target_bytes // 2048))

    def make_block(n):
        name = f"npc_{n}" if n <= span else f"ai_{n}"
        block = SHAPES[n % len(SHAPES)].format(name=name, lv=n % 80 + 1, item=n % span + 1)
        if n == 1:
            block = ("// AI classes of the generated world.\r\n"
                     "class base_npc\r\n{\r\nhandler:\r\n\tEventHandler TALKED(talker) { ShowText(talker, \"no_quest_page.htm\"); }\r\n}\r\n\r\n"
                     + block)
        return block

    write_blocks(out, target_bytes, make_block, first=1)
