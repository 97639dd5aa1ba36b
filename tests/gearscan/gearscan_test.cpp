// gearscan end to end: itemdata.txt in, item_pch.txt, item_pch2.txt and the console report out.
#include <gtest/gtest.h>

#include "e2e/harness.h"

namespace {

using e2e::File;
using e2e::Utf16;

const std::string kFinished = "--- Item Data Checking finished ---\r\n";
const std::string kTables = e2e::MissingTables();
// The tables the cases give a skill table.
const std::string kTablesWithSkills = e2e::MissingTables({"skill_pch.txt"});

File Script(std::u16string_view text) { return {"itemdata.txt", Utf16(text)}; }
File Skills() {
  return {"skill_pch.txt", Utf16(u"[s_power_strike]\t=\t769\r\n[s_heal]\t=\t258817\r\n")};
}
File Items(std::u16string_view lines) { return {"item_pch.txt", Utf16(lines)}; }
File Categories(std::u16string_view lines) { return {"item_pch2.txt", Utf16(lines)}; }

std::string Failed(int line) {
  return "Parsing ItemData file failed at line[" + std::to_string(line) + "]";
}

struct Case {
  const char* name;
  std::vector<File> files;
  std::string out;
  std::string err;
  int exitCode;
  std::u16string items;
  std::u16string categories;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class GearscanCase : public testing::TestWithParam<Case> {};

TEST_P(GearscanCase, Runs) {
  const Case& c = GetParam();
  e2e::RunAndCheck(c.files, {c.out, c.err, c.exitCode, {Items(c.items), Categories(c.categories)}});
}

const char16_t kSampleItems[] =
    u"// two items and a set\r\n"
    u"item_begin\tweapon\t1\t[small_sword]\r\n"
    u"\titem_type = weapon\tslot_bit_type = {rhand}\tarmor_type = none\r\n"
    u"\tweight = 1600\tprice = $768\tcrystal_type = none\tmaterial_type = steel\r\n"
    u"\tphysical_damage = 8\trandom_damage = 10\tweapon_type = sword\tcritical = 8\r\n"
    u"\tattack_speed = 379\tdamage_range = {0;0;40;120}\titem_skill = [s_power_strike]\r\n"
    u"\tcategory = {3;7}\tdefault_action = action_equip\thit_modify = 0.5\r\n"
    u"\tcritical_attack_skill = [none]\tequip_pet = {}\tmp_bonus = -1\r\n"
    u"item_end\r\n"
    u"set_begin 1 slot_chest = 2 slot_legs = 3 set_skill = [s_unknown] p_def_inc = {5;10} "
    u"slot_additional = [extra] set_end\r\n"
    u"item_begin armor 2 [leather_shirt] item_type = armor slot_bit_type = {chest} "
    u"category = {} etcitem_type = none html = [] item_end\r\n"
    u"item_begin etcitem 3 [potion] etcitem_type = potion category = {12} "
    u"immediate_effect = 1 item_skill = [s_heal] item_end\r\n";

// Every set keyword, in any order and any number of times.
const char16_t kAllSetKeywords[] =
    u"set_begin 9\n"
    u"slot_underwear = 1 slot_rear = 1 slot_lear = 1 slot_neck = 1 slot_rfinger = 1\n"
    u"slot_lfinger = 1 slot_head = 1 slot_rhand = 1 slot_lhand = 1 slot_gloves = 1\n"
    u"slot_chest = 1 slot_legs = 1 slot_feet = 1 slot_back = 1 slot_rlhand = 1\n"
    u"slot_additional = [a] set_skill = [b] p_def_inc = {1;2} m_def_inc = {1;2}\n"
    u"hp_inc = {1;2} mp_inc = {1;2} move_speed_inc = {1;2} breath_inc = {1;2}\n"
    u"magic_resist_inc = {1;2} casting_speed_inc = {1;2} slot_head = 2\n"
    u"set_end set_begin 10 set_end\n";

INSTANTIATE_TEST_SUITE_P(
    Scripts, GearscanCase,
    testing::Values(
        Case{"ItemsAndCategoriesInScriptOrder",
             {Script(kSampleItems), Skills()},
             kTablesWithSkills + kFinished,
             "",
             0,
             u"[small_sword]\t=\t1\r\n[leather_shirt]\t=\t2\r\n[potion]\t=\t3\r\n",
             u"3\t=\t1\r\n7\t=\t1\r\n12\t=\t3\r\n"},
        Case{"EmptyScript", {Script(u"")}, kTables + kFinished, "", 0, u"", u""},
        Case{"SetsAreCheckedForFormOnly",
             {Script(kAllSetKeywords)},
             kTables + kFinished,
             "",
             0,
             u"",
             u""},
        Case{"KeywordsInAnyCase",
             {Script(u"item_begin WEAPON 1 [a] ITEM_TYPE = Weapon Item_Skill = [none] "
                     u"CATEGORY = {1} Default_Action = ACTION_SKILL_MAINTAIN ArMoR_TyPe = Light "
                     u"HTML = [x] Immediate_Effect = 0 item_end "
                     u"item_begin QuestItem 2 [b] item_type = ETCITEM item_end")},
             kTables + kFinished,
             "",
             0,
             u"[a]\t=\t1\r\n[b]\t=\t2\r\n",
             u"1\t=\t1\r\n"},
        Case{"BlockWordsOnlyInLowerCase",
             {Script(u"item_begin weapon 1 [a] item_end\nItem_Begin weapon 2 [b] item_end\n")},
             kTables + Failed(2),
             "syntax error\n",
             1,
             u"[a]\t=\t1\r\n",
             u""},
        Case{"ExactFieldKeywordInUpperCaseIsAWord",
             {Script(u"item_begin weapon 1 [a] hit_modify = 1 HIT_MODIFY = 1 item_end")},
             kTables + Failed(1),
             "syntax error\n",
             1,
             u"[a]\t=\t1\r\n",
             u""},
        Case{
            "EtcitemTypeInUpperCaseIsAWord",
            {Script(
                u"item_begin etcitem 1 [a] etcitem_type = scroll\nETCITEM_TYPE = scroll item_end")},
            kTables + Failed(2),
            "syntax error\n",
            1,
            u"[a]\t=\t1\r\n",
            u""},
        Case{"SetKeywordInMixedCaseIsAWord",
             {Script(u"set_begin 1 slot_head = 1 Slot_Head = 1 set_end")},
             kTables + Failed(1),
             "syntax error\n",
             1,
             u"",
             u""},
        Case{"ClassWordGivenToAField",
             {Script(u"item_begin weapon 1 [a]\n item_type = ASSET\n weight = armor\n"
                     u" item_skill = weapon\n name = Etcitem\n hit_modify = accessary\n"
                     u" html = questitem\n etcitem_type = weapon\n immediate_effect = Armor\n"
                     u" equip_pet = asset\nitem_end")},
             kTables +
                 "ID[OBJECT_FIELD_WEIGHT] = CLASS, ID is not a OBJECT_FIELD_ITEM_TYPE.\n"
                 "ID[OBJECT_FIELD_ATTACK_SPEED] = CLASS, ID is not a OBJECT_FIELD_ITEM_TYPE.\n"
                 "ID[OBJECT_FIELD_NAME] = CLASS, ID is not a OBJECT_FIELD_ITEM_TYPE.\n"
                 // Field codes past the end of the name table are named after their keyword.
                 "ID[OBJECT_FIELD_HIT_MODIFY] = CLASS, ID is not a OBJECT_FIELD_ITEM_TYPE.\n"
                 "ID[OBJECT_FIELD_HTML] = CLASS, ID is not a OBJECT_FIELD_ITEM_TYPE.\n"
                 "ID[OBJECT_FIELD_ETCITEM_TYPE] = CLASS, ID is not a OBJECT_FIELD_ITEM_TYPE.\n"
                 // The table is indexed by the field code as it is.
                 "ID[OBJECT_FIELD_STACK_COUNT] = CLASS, ID is not a OBJECT_FIELD_ITEM_TYPE.\n"
                 "ID[OBJECT_FIELD_BASE_DEFEND] = CLASS, ID is not a OBJECT_FIELD_ITEM_TYPE.\n" +
                 kFinished,
             "",
             0,
             u"[a]\t=\t1\r\n",
             u""},
        Case{"WordsOfAField",
             {Script(u"item_begin armor 5 [a]\n"
                     u" armor_type = HEAVY crystal_type = A crystal_type = s material_type = "
                     u"Blood_Steel\n"
                     u" consume_type = consume_type_asset weapon_type = dualfist etcitem_type = "
                     u"pet_collar\n"
                     u" material_type = bogus weight = light armor_type = rhand\n"
                     u" armor_type = 1 armor_type = [bogus] armor_type = 1.5\n"
                     u" slot_bit_type = {rhand;LHAND;foo} slot_bit_type = {}\n"
                     u" weapon_type = {bow;zap;Sword;zop} slot_bit_type = {onepiece}\n"
                     u"item_end")},
             kTables +
                 "Undefined id. id=word[bogus]\n"
                 "Undefined id. id=word[light]\n"
                 "Undefined id. id=word[rhand]\n"
                 "Undefined word[foo]\n"
                 "Undefined word[zap]\n"
                 "Undefined word[zop]\n" +
                 kFinished,
             "",
             0,
             u"[a]\t=\t5\r\n",
             u""},
        Case{"ClassWordInAWordListIsASyntaxError",
             {Script(u"item_begin armor 5 [a] slot_bit_type = {rhand;foo;weapon} item_end")},
             kTables + Failed(1),
             "syntax error\n",
             1,
             u"[a]\t=\t5\r\n",
             u""},
        Case{"KnownItemSkills",
             {Script(u"item_begin weapon 1 [a] item_skill = [s_power_strike] item_skill = [none]"
                     u" item_skill = 5 item_skill = s_heal item_end"),
              Skills()},
             // A word given to item_skill is looked up among the field's words only.
             kTablesWithSkills + "Undefined id. id=word[s_heal]\n" + kFinished,
             "",
             0,
             u"[a]\t=\t1\r\n",
             u""},
        Case{"UnknownItemSkillEndsTheRun",
             {Script(u"item_begin weapon 1 [a] category = {4} item_end\n"
                     u"item_begin weapon 2 [b] category = {5;6}\n"
                     u"  weight = armor item_skill = [None]\n"
                     u"  category = {8} # item_end\n"
                     u"item_begin weapon 3 [c] item_end\n"),
              Skills()},
             kTablesWithSkills +
                 "ID[OBJECT_FIELD_WEIGHT] = CLASS, ID is not a OBJECT_FIELD_ITEM_TYPE.\n"
                 "Undefined skill name [None] in line [3]\n",
             "",
             1,
             u"[a]\t=\t1\r\n[b]\t=\t2\r\n",
             u"4\t=\t1\r\n5\t=\t2\r\n6\t=\t2\r\n"},
        Case{"UnknownItemSkillLineCountsNewlinesInStrings",
             {Script(u"item_begin weapon 1 [first\nline] item_skill = [two\nlines]\n item_end")},
             kTables + "Undefined skill name [two\nlines] in line [3]\n",
             "",
             1,
             u"[first\nline]\t=\t1\r\n",
             u""},
        Case{
            "OtherFieldsStringsAreNotLookedUp",
            {Script(u"item_begin weapon 1 [a] critical_attack_skill = [nowhere] name = [x] item_end"
                    u" set_begin 1 set_skill = [nowhere] set_end")},
            kTables + kFinished,
            "",
            0,
            u"[a]\t=\t1\r\n",
            u""},
        Case{"SameIdAndNameTwice",
             {Script(u"item_begin weapon 7 [a] category = {1} item_end "
                     u"item_begin armor 7 [a] category = {1;1} item_end")},
             kTables + kFinished,
             "",
             0,
             u"[a]\t=\t7\r\n[a]\t=\t7\r\n",
             u"1\t=\t7\r\n1\t=\t7\r\n1\t=\t7\r\n"},
        Case{"IntegersAsTheCategoryLinesShowThem",
             {Script(u"item_begin weapon 1 [a] category = {$12;-3;-0;0;99999999999;-99999999999} "
                     u"item_end")},
             // Values beyond 32 bits are clamped to the nearest limit.
             kTables + kFinished,
             "",
             0,
             u"[a]\t=\t1\r\n",
             u"12\t=\t1\r\n-3\t=\t1\r\n0\t=\t1\r\n0\t=\t1\r\n2147483647\t=\t1\r\n-2147483648\t="
             u"\t1\r\n"},
        Case{"LeadingZeroEndsTheInteger",
             {Script(u"item_begin weapon 1 [a] category = {05} item_end")},
             kTables + Failed(1),
             "syntax error\n",
             1,
             u"[a]\t=\t1\r\n",
             u"0\t=\t1\r\n"},
        Case{"DollarLeadingZeroEndsTheInteger",
             {Script(u"item_begin weapon 1 [a] category = {7;$05} item_end")},
             kTables + Failed(1),
             "syntax error\n",
             1,
             u"[a]\t=\t1\r\n",
             u"7\t=\t1\r\n0\t=\t1\r\n"},
        Case{"Decimals",
             {Script(u"item_begin weapon 1 [a]\n weight = 05.5 weight = 12. weight = 12.\n"
                     u" weight = -1.5e+3 weight = 1.5.\n category = {12..}\nitem_end")},
             kTables +
                 "[LEXER_ERROR] Invalid char = .\n[LEXER_ERROR] Invalid char = .\n"
                 "[LEXER_ERROR] Invalid char = .\n" +
                 kFinished,
             "",
             0,
             u"[a]\t=\t1\r\n",
             u"12\t=\t1\r\n"},
        Case{"DecimalWithABareExponentMark",
             {Script(u"item_begin weapon 1 [a] weight = 1.5e item_end")},
             kTables + Failed(1),
             "syntax error\n",
             1,
             u"[a]\t=\t1\r\n",
             u""},
        Case{"DecimalAtTheVeryEnd",
             {Script(u"set_begin 1.5")},
             kTables + Failed(1),
             "syntax error\n",
             1,
             u"",
             u""},
        Case{"IntegerAndPointAtTheVeryEnd",
             {Script(u"item_begin weapon 1 [a] category = {12.")},
             kTables + "[LEXER_ERROR] Invalid char = .\n" + Failed(1),
             "syntax error\n",
             1,
             u"[a]\t=\t1\r\n",
             u"12\t=\t1\r\n"},
        Case{"DecimalListIsASyntaxError",
             {Script(u"item_begin weapon 1 [a] damage_range = {1.5;2.5} item_end")},
             kTables + Failed(1),
             "syntax error\n",
             1,
             u"[a]\t=\t1\r\n",
             u""},
        Case{"MixedListIsASyntaxError",
             {Script(u"item_begin weapon 1 [a] slot_bit_type = {rhand;zap;1} item_end")},
             kTables + Failed(1),
             "syntax error\n",
             1,
             u"[a]\t=\t1\r\n",
             u""},
        Case{"InvalidCharacters",
             {Script(u"item_begin weapon 1 [a]\n! # % & ( ) * + : < > ? ^ | \u00e9 \u0001 \\\n"
                     u"$ - / @ . category = {@1;--5;$7} item_end")},
             kTables +
                 "[LEXER_ERROR] Invalid char = !\n[LEXER_ERROR] Invalid char = #\n"
                 "[LEXER_ERROR] Invalid char = %\n[LEXER_ERROR] Invalid char = &\n"
                 "[LEXER_ERROR] Invalid char = (\n[LEXER_ERROR] Invalid char = )\n"
                 "[LEXER_ERROR] Invalid char = *\n[LEXER_ERROR] Invalid char = +\n"
                 "[LEXER_ERROR] Invalid char = :\n[LEXER_ERROR] Invalid char = <\n"
                 "[LEXER_ERROR] Invalid char = >\n[LEXER_ERROR] Invalid char = ?\n"
                 "[LEXER_ERROR] Invalid char = ^\n[LEXER_ERROR] Invalid char = |\n"
                 "[LEXER_ERROR] Invalid char = \xC3\xA9\n[LEXER_ERROR] Invalid char = \x01\n"
                 "[LEXER_ERROR] Invalid char = \\\n"
                 "[LEXER_ERROR] Invalid char = $\n[LEXER_ERROR] Invalid char = -\n"
                 "[LEXER_ERROR] Invalid char = /\n[LEXER_ERROR] Invalid char = @\n"
                 "[LEXER_ERROR] Invalid char = .\n"
                 // "@" before a digit, and the first of two minus signs.
                 "[LEXER_ERROR] Invalid char = @\n[LEXER_ERROR] Invalid char = -\n" +
                 kFinished,
             "",
             0,
             u"[a]\t=\t1\r\n",
             u"1\t=\t1\r\n-5\t=\t1\r\n7\t=\t1\r\n"},
        Case{"StrayPunctuationIsASyntaxError",
             {Script(u"item_begin weapon 1 [a] item_end\n~")},
             kTables + Failed(2),
             "syntax error\n",
             1,
             u"[a]\t=\t1\r\n",
             u""},
        Case{"StrayComma",
             {Script(u"item_begin weapon 1 [a] category = {1,2} item_end")},
             kTables + Failed(1),
             "syntax error\n",
             1,
             u"[a]\t=\t1\r\n",
             u"1\t=\t1\r\n"},
        Case{"StrayClosingBracket",
             {Script(u"item_begin weapon 1 [a] ] item_end")},
             kTables + Failed(1),
             "syntax error\n",
             1,
             u"[a]\t=\t1\r\n",
             u""},
        Case{"UnclosedBracketAtTheEnd",
             {Script(u"item_begin weapon 1 [a] item_end\nitem_begin weapon 2 [b\n\n")},
             kTables + Failed(2),
             "syntax error\n",
             1,
             u"[a]\t=\t1\r\n",
             u""},
        Case{"UnterminatedBlockAtTheEnd",
             {Script(u"item_begin weapon 1 [a] category = {2}\nweight = 3\n")},
             kTables + Failed(3),
             "syntax error\n",
             1,
             u"[a]\t=\t1\r\n",
             u"2\t=\t1\r\n"},
        Case{"EmptyAndUnusualNames",
             {Script(u"item_begin weapon 1 [] item_end item_begin weapon 2 [\u00e9p\u00e9e "
                     u"\U0001F5E1] item_end")},
             kTables + kFinished,
             "",
             0,
             u"[]\t=\t1\r\n[\u00e9p\u00e9e \U0001F5E1]\t=\t2\r\n",
             u""},
        Case{"NewlinesInsideStringsAreCounted",
             {Script(u"item_begin weapon 1 [one\ntwo\nthree] name = [x\n]\n item_end ]")},
             kTables + Failed(5),
             "syntax error\n",
             1,
             u"[one\ntwo\nthree]\t=\t1\r\n",
             u""},
        Case{"CommentsEndAtNewlineOrAtTheEnd",
             {Script(u"// [ unclosed ~ , 1.5 item_end\nitem_begin weapon 1 [a] // x\n"
                     u"item_end // trailing @x # $")},
             kTables + kFinished,
             "",
             0,
             u"[a]\t=\t1\r\n",
             u""},
        Case{"CommentLinesCount",
             {Script(u"// one\r\n// two\r\n~")},
             kTables + Failed(3),
             "syntax error\n",
             1,
             u"",
             u""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// "@" references resolve against the tables loaded before item_pch.txt is emptied.
TEST(GearscanReferences, ResolvedAgainstTheTablesOfTheRunBefore) {
  e2e::RunAndCheck(
      {Script(u"item_begin weapon 10 [new] category = {@old_item;@_cat;@missing;@new} item_end"),
       Items(u"[old_item]\t=\t4\r\n"),
       {"category_pch.txt", Utf16(u"[_cat]\t=\t2\r\n")}},
      {e2e::MissingTables({"item_pch.txt", "category_pch.txt"}) +
           // An item is not known to references of its own run.
           "Undefined word[@missing] in precompiled header\n"
           "Undefined word[@new] in precompiled header\n" +
           kFinished,
       "",
       0,
       {Items(u"[new]\t=\t10\r\n"),
        Categories(u"4\t=\t10\r\n2\t=\t10\r\n-1\t=\t10\r\n-1\t=\t10\r\n")}});
}

// Where the script is read from.
TEST(GearscanScript, ScriptFolderIsPreferred) {
  e2e::RunAndCheck(
      {{"../Script/itemdata.txt", Utf16(u"item_begin weapon 1 [from_script] item_end")},
       Script(u"item_begin weapon 2 [from_work] item_end")},
      {kTables + kFinished, "", 0, {Items(u"[from_script]\t=\t1\r\n"), Categories(u"")}});
}

TEST(GearscanScript, ScriptFolderAlone) {
  e2e::RunAndCheck({{"../Script/itemdata.txt", Utf16(u"item_begin weapon 1 [a] item_end")}},
                   {kTables + kFinished, "", 0, {Items(u"[a]\t=\t1\r\n"), Categories(u"")}});
}

TEST(GearscanScript, MissingScript) {
  e2e::RunAndCheck(
      {}, {kTables + "CParserForObject::create failed", "", 1, {Items(u""), Categories(u"")}});
}

TEST(GearscanScript, FirstUnitIsKeptUnlessItIsTheByteOrderMark) {
  e2e::RunAndCheck({{"itemdata.txt", e2e::Utf16Bare(u"item_begin weapon 1 [a] item_end")}},
                   {kTables + kFinished, "", 0, {Items(u"[a]\t=\t1\r\n"), Categories(u"")}});
}

TEST(GearscanScript, ReversedByteOrderMarkIsText) {
  e2e::RunAndCheck({{"itemdata.txt", std::string("\xFE\xFF", 2) +
                                         e2e::Utf16Bare(u" item_begin weapon 1 [a] item_end")}},
                   {kTables + "[LEXER_ERROR] Invalid char = \xEF\xBF\xBE\n" + kFinished,
                    "",
                    0,
                    {Items(u"[a]\t=\t1\r\n"), Categories(u"")}});
}

TEST(GearscanScript, OddLastByteIsIgnored) {
  e2e::RunAndCheck({{"itemdata.txt", Utf16(u"item_begin weapon 1 [a] item_end") + "~"}},
                   {kTables + kFinished, "", 0, {Items(u"[a]\t=\t1\r\n"), Categories(u"")}});
}

TEST(GearscanScript, OneByteScriptIsEmpty) {
  e2e::RunAndCheck({{"itemdata.txt", "\xFF"}},
                   {kTables + kFinished, "", 0, {Items(u""), Categories(u"")}});
}

TEST(GearscanScript, NulUnitIsAnInvalidCharacterAndCutsANameInTheTable) {
  static const char16_t kText[] = u"item_begin weapon 1 [ab\0cd] \0 item_end";
  e2e::RunAndCheck({Script(std::u16string(kText, std::size(kText) - 1))},
                   {kTables + "[LEXER_ERROR] Invalid char = \n" + kFinished,
                    "",
                    0,
                    {Items(u"[ab]\t=\t1\r\n"), Categories(u"")}});
}

// Output tables that cannot be created: a folder stands in the table's place.
TEST(GearscanTables, ItemTableCannotBeCreated) {
  e2e::RunAndCheck(
      {Script(u"item_begin weapon 1 [a] item_end"), {"item_pch.txt/keep", ""}},
      // A folder is no table: it is missing for the load and cannot be written.
      {e2e::MissingTables() + "Can't open item_pch.txt for writting\r\n",
       "",
       1,
       {{"item_pch2.txt", "<missing>"}}});
}

TEST(GearscanTables, CategoryTableCannotBeCreated) {
  e2e::RunAndCheck({Script(u"item_begin weapon 1 [a] item_end"), {"item_pch2.txt/keep", ""}},
                   {kTables + "Can't open item_pch2.txt for writting\r\n", "", 1, {Items(u"")}});
}

// Bad input: no crash, no hang, nothing written lost.
TEST(GearscanRobustness, HugeStringsAndLists) {
  std::u16string name(1000000, u'n');
  std::u16string script = u"item_begin weapon 1 [" + name + u"] damage_range = {1";
  for (int i = 0; i < 200000; ++i) script += u";2";
  script += u"} slot_bit_type = {rhand";
  for (int i = 0; i < 100000; ++i) script += i % 50000 == 0 ? u";bogus" : u";LHAND";
  script += u"} category = {0";
  std::u16string categories = u"0\t=\t1\r\n";
  for (int i = 1; i < 50000; ++i) {
    script += u";1";
    categories += u"1\t=\t1\r\n";
  }
  script += u"} html = [" + name + u"] item_end\n";
  e2e::RunAndCheck({Script(script)},
                   {kTables + "Undefined word[bogus]\nUndefined word[bogus]\n" + kFinished,
                    "",
                    0,
                    {Items(u"[" + name + u"]\t=\t1\r\n"), Categories(categories)}});
}

TEST(GearscanRobustness, HugeUnclosedStringAtTheEnd) {
  std::u16string script = u"item_begin weapon 1 [a] item_end\nitem_begin weapon 2 [" +
                          std::u16string(1000000, u'x') + u"\n";
  e2e::RunAndCheck(
      {Script(script)},
      {kTables + Failed(2), "syntax error\n", 1, {Items(u"[a]\t=\t1\r\n"), Categories(u"")}});
}

TEST(GearscanRobustness, ManyItemsThenRandomBytes) {
  std::u16string script;
  std::u16string items;
  for (int i = 0; i < 2000; ++i) {
    std::u16string id;
    for (char c : std::to_string(i)) id.push_back(static_cast<char16_t>(c));
    script += u"item_begin etcitem " + id + u" [item_" + id + u"] item_end\n";
    items += u"[item_" + id + u"]\t=\t" + id + u"\r\n";
  }
  std::string bytes = Utf16(script);
  unsigned state = 2024;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(state >> 16));
  }
  e2e::Result result = e2e::Run({{"itemdata.txt", bytes}});
  EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode;
  // The items before the noise are all in the table, whatever the noise did.
  std::string table = result.ReadFile("item_pch.txt");
  std::string expected = Utf16(items);
  EXPECT_EQ(table.substr(0, expected.size()), expected);
}

TEST(GearscanRobustness, RandomBytesEndCleanly) {
  for (unsigned seed : {1u, 7u, 99u}) {
    std::string bytes;
    unsigned state = seed;
    for (int i = 0; i < 100000; ++i) {
      state = state * 1103515245u + 12345u;
      bytes.push_back(static_cast<char>(state >> 16));
    }
    e2e::Result result = e2e::Run({{"itemdata.txt", bytes}});
    EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode;
    EXPECT_TRUE(result.out.find("Parsing ItemData file failed at line[") != std::string::npos ||
                result.out.find(kFinished) != std::string::npos);
  }
}

}  // namespace
