"""ai_macro_script.txt: AI classes "npc_<n>" whose handlers call the macros of ai_macro.txt
(macro_<n % 64>, with the n % 3 + 1 arguments it takes), one call on every tenth line."""

from worldgen import write_blocks
from worldgen.ai_macro import CALLED_MACROS, param_count


def call(n):
    macro = n % CALLED_MACROS
    args = ["talker", f"@item_{n % 500 + 1}", str(n % 5 + 1)][:param_count(macro)]
    if n % 4 == 0:
        args[0] = "[talker]"
    return f"\t\tMACRO<macro_{macro}>({', '.join(args)})\r\n"


def generate(out, target_bytes):
    def make_block(n):
        # Twenty lines, two of them calls.
        return (f"class npc_{n} : citizen // an NPC of the generated world, number {n}, a citizen\r\n"
                "{\r\n"
                "parameter:\r\n"
                f"\tstring\tgreeting_page = \"npc_{n}_greeting.htm\";\t\t// the first page it shows when talked to\r\n"
                f"\tint\tTalkCount = {n % 7};\t\t\t// how often it has been talked to since it was born\r\n"
                "handler:\r\n"
                "\tEventHandler TALKED(talker)\t// a player talks to the NPC: greets, then the gift\r\n"
                "\t{\r\n"
                "\t\t/* Greets the talker, then hands out the gift of the day if there is one left. */\r\n"
                + call(n) +
                "\t\tme.hits = me.hits + 1; me.last_seen = ClockOf(0, 3); me.gifted = 0;\r\n"
                "\t}\r\n"
                "\tEventHandler MENU_SELECTED(talker, ask, reply)\t// the player picked a line of a page\r\n"
                "\t{\r\n"
                "\t\tif (ask == 1 && reply == 2 && me.hits > 0 && me.gifted == 0) // the gift menu\r\n"
                "\t\t{\r\n"
                + call(n + 1) +
                "\t\t}\r\n"
                "\t}\r\n"
                "}\r\n")

    write_blocks(out, target_bytes, make_block)
