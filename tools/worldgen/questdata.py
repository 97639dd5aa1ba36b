"""questdata.txt: quests "quest_<n>" with numbers 1.., each with a list of quest items
"item_<n>" and two or three NPC sections "npc_<n>" that hold event blocks of every kind, their
AI code in bracket texts (nested brackets and line ends included). Talk choices are texts or
numbers of fstring.txt entries. Items, NPCs and entries stay among the first ones (at most 5000)
that the item, NPC and fstring generators write for a script of the same size."""

from worldgen import write_blocks

PLAIN_KINDS = ["quest_accepted", "my_dying", "attacked", "spelled", "timer_fired",
               "timer_fired_ex", "created", "menu_selected"]
PARAMS = ["talker", "attacker, damage", "caster, skill_id", "timer_id", "quest_id, talker",
          "", ", last_attacker", "talker, ask, reply"]


def generate(out, target_bytes):
    span = max(1, min(5000, target_bytes // 2048))

    def talk(kind, n, k):
        choice = f"{(n + k) % span}" if (n + k) % 3 == 0 else f"[Choice {k} of quest {n}]"
        return (
            f"\t\t{kind}_event_begin\r\n"
            f"\t\t\tcondition = [QuestStep(talker, {n}) == {k} && talker.level >= {n % 70}]\r\n"
            f"\t\t\tchoice_string = {choice}\r\n"
            f"\t\t\thandler(talker, _choice) = [\r\n"
            f"\t\t\t\tShowText(talker, \"quest_{n}_step_{k}.htm\");\r\n"
            f"\t\t\t\tSetQuestStep(talker, {n}, {k + 1}); /* [step {k}] */\r\n"
            f"\t\t\t]\r\n"
            f"\t\t{kind}_event_end\r\n")

    def plain(kind, n, k):
        return (
            f"\t\t{kind}_event_begin\r\n"
            f"\t\t\thandler({PARAMS[(n + k) % len(PARAMS)]}) = [\r\n"
            f"\t\t\t\tif (QuestStep(talker, {n}) == {k}) {{ GiveItems(talker, \"item_{n % span + 1}\", {k + 1}); }}\r\n"
            f"\t\t\t]\r\n"
            f"\t\t{kind}_event_end\r\n")

    def make_block(n):
        items = ", ".join(f"[item_{(n * 7 + k) % span + 1}]" for k in range(n % 4))
        sections = []
        for s in range(2 + n % 2):
            npc = (n * 3 + s) % span + 1
            blocks = [talk("talked" if s == 0 else "talk_selected", n, s)]
            for k in range(2):
                blocks.append(plain(PLAIN_KINDS[(n + s * 2 + k) % len(PLAIN_KINDS)], n, k))
            sections.append(f"\tnpc_begin npc_name = [npc_{npc}]\r\n{''.join(blocks)}\tnpc_end\r\n")
        block = (f"quest_begin quest_id = {n} quest_name = [quest_{n}]\r\n"
                 f"\tquest_items = {{{items}}}\r\n{''.join(sections)}quest_end\r\n")
        if n % 64 == 1:
            block = f"// quests {n} to {n + 63}\r\n" + block
        return block

    write_blocks(out, target_bytes, make_block, first=1)
