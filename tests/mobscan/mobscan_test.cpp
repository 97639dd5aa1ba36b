// mobscan end to end, for inputs generated from a table or too large to keep as case files (the
// cases are in cases/).
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "e2e/harness.h"

namespace {

using e2e::File;
using e2e::Utf16;

// Every expected report ends with this line, after any lines the script itself causes.
const std::string kFinished = "--- NPC Data checking finished ---\n";
// Every expected report starts with this text, before the script's own lines.
const std::string kTables = e2e::MissingTables();

// The script is the input; the PCH files below appear only in the expected results. Each text is
// stored through Utf16.
File Script(std::u16string_view text) { return {"npcdata.txt", Utf16(text)}; }
File Pch(std::u16string_view lines) { return {"npc_pch.txt", Utf16(lines)}; }
File Pch2(std::u16string_view lines) { return {"npc_pch2.txt", Utf16(lines)}; }

// Each field keyword with its code; those marked match in lower case only.
struct Keyword {
  const char16_t* word;
  int code;
  bool lowerCaseOnly;
};

const Keyword kKeywords[] = {
    {u"NAME_ID", 2, false},
    {u"LEVEL", 71, false},
    {u"RACE", 72, false},
    {u"CLASS", 73, false},
    {u"SEX", 74, false},
    {u"TEND", 75, false},
    {u"INT", 76, false},
    {u"STR", 77, false},
    {u"CON", 78, false},
    {u"MEN", 79, false},
    {u"DEX", 80, false},
    {u"WIT", 81, false},
    {u"EXP", 82, false},
    {u"HP_INCREASE", 83, false},
    {u"MP_INCREASE", 84, false},
    {u"ORG_HP_REGEN", 161, false},
    {u"ORG_MP_REGEN", 162, false},
    {u"BASE_HP_REGEN", 85, false},
    {u"BASE_MP_REGEN", 86, false},
    {u"WEAPON", 87, false},
    {u"ARMOR", 88, false},
    {u"PHYSICAL_HIT_MODIFY", 89, false},
    {u"BASE_PHYSICAL_ATTACK", 90, false},
    {u"BASE_CRITICAL", 91, false},
    {u"BASE_ATTACK_SPEED", 93, false},
    {u"BASE_DEFEND", 94, false},
    {u"BASE_HIT", 95, false},
    {u"BASE_AVOID", 96, false},
    {u"PHYSICAL_AVOID_MODIFY", 97, false},
    {u"BASE_MAGIC_ATTACK", 98, false},
    {u"BASE_MAGIC_DEFEND", 99, false},
    {u"MAGIC_USE_SPEED", 100, false},
    {u"MAGIC_USE_SPEED_MODIFY", 101, false},
    {u"ground_low", 102, true},
    {u"ground_high", 103, true},
    {u"underwater_low", 104, true},
    {u"underwater_high", 105, true},
    {u"fly_low", 106, true},
    {u"fly_high", 107, true},
    {u"float_low", 108, true},
    {u"float_high", 109, true},
    {u"BASE_JUMP", 110, false},
    {u"ORG_EARSHOT", 111, false},
    {u"ITEM_MAKE_LIST", 112, false},
    {u"ADDITIONAL_MAKE_LIST", 113, false},
    {u"SELLING_GOODS", 114, false},
    {u"BUYING_GOODS", 115, false},
    {u"SKILL_LIST", 116, false},
    {u"MAGIC_LIST", 117, false},
    {u"WEIGHT_LIMIT", 118, false},
    {u"SATIETY", 119, false},
    {u"STATUS", 120, false},
    {u"TENDENCY", 121, false},
    {u"EVALUATION", 122, false},
    {u"FRIENDS", 123, false},
    {u"ORG_HP", 127, false},
    {u"ORG_MP", 128, false},
    {u"HP_RECOVER", 129, false},
    {u"MP_RECOVER", 130, false},
    {u"HIT", 131, false},
    {u"PHYSICAL_ATTACK", 132, false},
    {u"CRITICAL", 51, false},
    {u"ATTACK_SPEED", 56, false},
    {u"ATTACK_INTERVAL", 133, false},
    {u"PHYSICAL_AVOID", 134, false},
    {u"MAGIC_ATTACK", 135, false},
    {u"MAGIC_DEFEND", 136, false},
    {u"JUMP", 137, false},
    {u"EARSHOT", 138, false},
    {u"BASE_RAND_DAM", 139, false},
    {u"UNDYING", 140, false},
    {u"CAN_BE_ATTACKED", 141, false},
    {u"BASE_CAN_PENETRATE", 50, false},
    {u"BASE_ATTACK_RANGE", 54, false},
    {u"BASE_DAMAGE_RANGE", 55, false},
    {u"ACQUIRE_SP", 142, false},
    {u"TEMPER", 143, false},
    {u"SAFE_HEIGHT", 144, false},
    {u"ORG_JUMP", 145, false},
    {u"MAX_ITEM", 146, false},
    {u"CORPSE_MAKE_LIST", 147, false},
    {u"SLOT_CHEST", 148, false},
    {u"SLOT_RHAND", 149, false},
    {u"SLOT_LHAND", 150, false},
    {u"BASE_ATTACK_TYPE", 92, false},
    {u"SIGHT", 151, false},
    {u"AGRO_RANGE", 152, false},
    {u"ALIGN", 153, false},
    {u"collision_radius", 154, true},
    {u"collision_height", 155, true},
    {u"GUILD", 124, false},
    {u"GUILD_LEADER", 156, false},
    {u"PLEDGE", 125, false},
    {u"PLEDGE_LEADER", 157, false},
    {u"ALLIANCE", 126, false},
    {u"ALLIANCE_LEADER", 158, false},
    {u"RULER", 159, false},
    {u"RULING_DOMAIN", 160, false},
    {u"NPC_AI", 163, false},
    {u"CLAN", 164, false},
    {u"CLAN_HELP_RANGE", 165, false},
    {u"acquire_exp_rate", 172, true},
    {u"base_reuse_delay", 173, true},
    {u"corpse_time", 175, true},
    {u"ignore_clan_list", 166, true},
};

// Every field keyword, written as listed, in lower case and in a mix of cases, gives its code,
// which the word check prints (NPC_AI takes any word).
TEST(MobscanKeywords, EveryFieldKeywordHasItsCode) {
  std::u16string script = u"npc_begin warrior 1 [a]\n";
  std::string out = kTables;
  int line = 1;
  for (const Keyword& keyword : kKeywords) {
    // There are three forms of each word: as listed, all lower case, and alternating case starting
    // upper at even indexes. For example, SEX gives SEX, sex and SeX. std::tolower and
    // std::toupper act on the ASCII keywords through int promotion.
    std::u16string forms[3] = {keyword.word, keyword.word, keyword.word};
    for (char16_t& unit : forms[1]) unit = static_cast<char16_t>(std::tolower(unit));
    for (size_t i = 0; i < forms[2].size(); ++i)
      forms[2][i] =
          static_cast<char16_t>(i % 2 == 0 ? std::toupper(forms[2][i]) : std::tolower(forms[2][i]));
    for (const std::u16string& form : forms) {
      // A lower-case-only word is already lower case, so forms[1] equals it and is kept. Only the
      // mixed form is dropped. Such words are therefore written twice, e.g. ground_low on two
      // lines.
      if (keyword.lowerCaseOnly && form != keyword.word) continue;
      script += form + u" = zz\n";
      // Every line written advances the counter, whether or not it expects a report line.
      ++line;
      // 163 is the code of NPC_AI, which gets no report line.
      if (keyword.code != 163)
        out += "[" + std::to_string(line) + "] [PARSER_NPC] Undefined id[" +
               std::to_string(keyword.code) + ",zz]\n";
    }
  }
  script += u"npc_end\n";
  // The PCH text maps the name to the NPC's id plus 1000000, here 1 + 1000000.
  e2e::RunAndCheck({Script(script)}, {out + kFinished, "", 0, {Pch(u"[a]\t=\t1000001\r\n")}});
}

// Big inputs, generated here and kept small enough to run fast.
std::u16string Decimal(int value) {
  // Decimal digits are ASCII, so copying each byte into one UTF-16 unit keeps the text.
  std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

TEST(MobscanBig, MillionUnitName) {
  // The whole script is one line without a newline, and the name has a million units.
  std::u16string name(1000000, u'n');
  e2e::RunAndCheck({Script(u"npc_begin warrior 1 [" + name + u"] npc_end")},
                   {kTables + kFinished, "", 0, {Pch(u"[" + name + u"]\t=\t1000001\r\n")}});
}

TEST(MobscanBig, ManyNpcsAndALongCategoryList) {
  std::u16string script;
  std::u16string pch;
  std::u16string pch2;
  // In the PCH2 lines, each category entry gives "category = npc id". Since NPC n lists category
  // n, its line reads "n = n"; the NPC ids run from 1 to 100000.
  for (int id = 1; id <= 100000; ++id) {
    std::u16string number = Decimal(id);
    script += u"npc_begin warrior " + number + u" [npc_" + number + u"] CATEGORY = {" + number +
              u"} npc_end\n";
    // The PCH line for NPC n maps the name to n + 1000000, e.g. npc_5 to 1000005.
    pch += u"[npc_" + number + u"]\t=\t" + Decimal(id + 1000000) + u"\r\n";
    pch2 += number + u"\t=\t" + number + u"\r\n";
  }
  // NPC 0 lists category 7 a hundred thousand times. The entries are separated by "; " with none
  // before the first.
  script += u"npc_begin warrior 0 [list] CATEGORY = {";
  for (int i = 0; i < 100000; ++i) {
    script += i == 0 ? u"7" : u"; 7";
    // Duplicates are not merged: every listed 7 gives its own "7 = 0" line, after all the lines of
    // the numbered NPCs.
    pch2 += u"7\t=\t0\r\n";
  }
  script += u"} npc_end\n";
  // The list NPC has id 0, so its PCH value is 0 + 1000000. Its line comes last, as the NPC does
  // in the script.
  pch += u"[list]\t=\t1000000\r\n";
  e2e::RunAndCheck({Script(script)}, {kTables + kFinished, "", 0, {Pch(pch), Pch2(pch2)}});
}

}  // namespace
