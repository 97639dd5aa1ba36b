// abilityscan end to end: skilldata.txt in; skill_pch.txt, skill_pch2.txt, skill_pch3.txt and
// the console report out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/harness.h"

namespace {

using e2e::File;
using e2e::Utf16;

const std::string kFinished = "--- Skill Data checking finished ---\n";
// The tables are loaded before the skill tables are emptied: in a fresh directory all six are
// missing.
const std::string kTables = e2e::MissingTables();

std::string Failed(int line) { return "parsing line[" + std::to_string(line) + "] failed.\n"; }

File Script(std::u16string_view text) { return {"skilldata.txt", Utf16(text)}; }

// The three tables a run leaves.
std::vector<File> Tables(std::u16string_view pch, std::u16string_view pch2,
                         std::u16string_view pch3) {
  return {{"skill_pch.txt", Utf16(pch)},
          {"skill_pch2.txt", Utf16(pch2)},
          {"skill_pch3.txt", Utf16(pch3)}};
}
const std::vector<File> kEmptyTables = Tables(u"", u"", u"");

struct Case {
  const char* name;
  std::u16string script;
  std::string messages;  // what the run prints between the table report and the closing line
  int failedAt;          // the line of a syntax error, 0 when the parse succeeds
  std::u16string pch;
  std::u16string pch2;
  std::u16string pch3;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class AbilityscanCase : public testing::TestWithParam<Case> {};

TEST_P(AbilityscanCase, Runs) {
  const Case& c = GetParam();
  std::string out = kTables + c.messages + (c.failedAt > 0 ? Failed(c.failedAt) : "") + kFinished;
  e2e::RunAndCheck({Script(c.script)}, {out, c.failedAt > 0 ? "syntax error\n" : "",
                                        c.failedAt > 0 ? 1 : 0, Tables(c.pch, c.pch2, c.pch3)});
}

// What each skill writes, and what it keeps from the skill before it.
INSTANTIATE_TEST_SUITE_P(
    Tables, AbilityscanCase,
    testing::Values(
        Case{"RecordedFieldsAndTheSkillNumber",
             u"skill_begin\tskill_name = [s_a]\tskill_id = 5\tlevel = 3\tcast_range = 600\r\n"
             u"\thp_consume = 12\tmp_consume1 = 10.7\tmp_consume2 = 5.6\ttarget_type = enemy\r\n"
             u"\teffect_point = -80\tattribute = attr_none\tcategory = { 3 ; 7 }\tskill_end\r\n"
             u"skill_begin skill_name = [s_b] skill_id = 6 level = 1 target_type = npc_body\r\n"
             u"\ttarget_type = not_a_target_word attribute = attr_dualfist skill_end\r\n",
             "", 0, u"[s_a]\t=\t1283\r\n[s_b]\t=\t1537\r\n",
             u"1283 600 12 15 4 -80 29 -12345\r\n1537 0 0 0 13 0 28 -12345\r\n",
             u"3\t=\t5\r\n7\t=\t5\r\n"},
        Case{"NameIdAndLevelCarryOverTheRestStartsAtZero",
             u"skill_begin skill_name = [a] skill_id = 2 level = 1 cast_range = 40 hp_consume = 1\n"
             u"  mp_consume1 = 3 target_type = self effect_point = 9 attribute = attr_fire "
             u"skill_end\n"
             u"skill_begin category = { 9 } skill_id = 4 category = { 8 } skill_end\n"
             u"skill_begin skill_end\n",
             "", 0, u"[a]\t=\t513\r\n[a]\t=\t1025\r\n[a]\t=\t1025\r\n",
             u"513 40 1 3 0 9 12 -12345\r\n1025 0 0 0 0 0 0 -12345\r\n1025 0 0 0 0 0 0 -12345\r\n",
             u"9\t=\t2\r\n8\t=\t4\r\n"},
        // A first skill that sets no name, id or level is written with an empty name and 0.
        Case{"FirstSkillWithoutNameIdOrLevel", u"skill_begin skill_end", "", 0, u"[]\t=\t0\r\n",
             u"0 0 0 0 0 0 0 -12345\r\n", u""},
        Case{"LevelIsOredIntoTheIdBits",
             u"skill_begin skill_name = [x] skill_id = 1 level = 256 skill_end\n"
             u"skill_begin skill_id = 2 level = -1 skill_end\n"
             u"skill_begin skill_id = -1 level = 0 skill_end\n"
             // An id beyond the 32-bit range counts as the largest int; its top bits are lost.
             u"skill_begin skill_id = 99999999999 level = 1 skill_end\n",
             "", 0, u"[x]\t=\t256\r\n[x]\t=\t-1\r\n[x]\t=\t-256\r\n[x]\t=\t-255\r\n",
             u"256 0 0 0 0 0 0 -12345\r\n-1 0 0 0 0 0 0 -12345\r\n-256 0 0 0 0 0 0 -12345\r\n"
             u"-255 0 0 0 0 0 0 -12345\r\n",
             u""},
        Case{"MpConsumeAddsUpTruncatedTowardZero",
             u"skill_begin skill_name = [m] mp_consume1 = -2.9 mp_consume2 = 3 mp_consume1 = 1.99 "
             u"mp_consume2 = 5. mp_consume1 = --7.5 skill_end",
             "", 0, u"[m]\t=\t0\r\n", u"0 0 0 7 0 0 0 -12345\r\n", u""},
        Case{"WrongSkillIdBeforeEachCategoryLine",
             u"skill_begin skill_name = [z] skill_id = 0 category = { 1 # ; 2 } skill_end",
             "wrong skill id [0] !\n[LEXER_ERROR] Invalid char[#]\nwrong skill id [0] !\n", 0,
             u"[z]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u"1\t=\t0\r\n2\t=\t0\r\n"},
        Case{"EmptyCategoryListWritesNoLine",
             u"skill_begin skill_name = [e] skill_id = 3 category = { } skill_end", "", 0,
             u"[e]\t=\t768\r\n", u"768 0 0 0 0 0 0 -12345\r\n", u""},
        Case{"NoSkillsAtAll", u"", "", 0, u"", u"", u""},
        Case{"CommentsOnly", u"/* a /* nested */ comment */\r\n// and a line comment", "", 0, u"",
             u"", u""},
        // Lines written before a syntax error stay, the unfinished skill's category lines too.
        Case{"SyntaxErrorKeepsWhatWasWritten",
             u"skill_begin skill_name = [ok] skill_id = 1 skill_end\n"
             u"skill_begin skill_id = 2 category = { 5 }\n"
             u"\tskill_id = 1.5 skill_end\n",
             "", 3, u"[ok]\t=\t256\r\n", u"256 0 0 0 0 0 0 -12345\r\n", u"5\t=\t2\r\n"},
        Case{"MissingSkillEndFailsAtTheEnd", u"skill_begin skill_name = [open] skill_id = 1\n\n",
             "", 3, u"", u"", u""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Tokens: keywords in exact lower case, numbers, strings, references, invalid characters.
INSTANTIATE_TEST_SUITE_P(
    Tokens, AbilityscanCase,
    testing::Values(
        Case{"UpperCaseKeywordIsAWord", u"skill_begin Skill_end", "", 1, u"", u"", u""},
        Case{"KeywordFollowedByLettersIsAWord", u"skill_begin skill_end2", "", 1, u"", u"", u""},
        Case{"KeywordInAWordPosition", u"skill_begin operate_type = effect skill_end", "", 1, u"",
             u"", u""},
        Case{"FamilyWordIsNeverAWord", u"skill_begin next_action = range skill_end", "", 1, u"",
             u"", u""},
        Case{"TokenNamesAreNotKeywords", u"skill_begin skill_category_id = { 1 } skill_end", "", 1,
             u"", u"", u""},
        Case{"MisspelledCubicIsAWord", u"skill_begin effect = {{i_summon_debuf_cubic;1}} skill_end",
             "", 1, u"", u"", u""},
        Case{"AmpersandIsASyntaxError", u"skill_begin\n&", "", 2, u"", u"", u""},
        Case{"ZeroIsACompleteInteger", u"skill_begin skill_id = 012 skill_end", "", 1, u"", u"",
             u""},
        Case{"DollarIntegers",
             u"skill_begin skill_name = [d] skill_id = $12 level = $0 cast_range = -0 skill_end",
             "", 0, u"[d]\t=\t3072\r\n", u"3072 0 0 0 0 0 0 -12345\r\n", u""},
        Case{"DollarBeforeAMinusSign", u"skill_begin skill_name = [d] skill_id = $-5 skill_end",
             "[LEXER_ERROR] Invalid char[$]\n", 0, u"[d]\t=\t-1280\r\n",
             u"-1280 0 0 0 0 0 0 -12345\r\n", u""},
        Case{"TwoMinusSignsBeforeAnInteger",
             u"skill_begin skill_name = [d] skill_id = --5 skill_end",
             "[LEXER_ERROR] Invalid char[-]\n", 0, u"[d]\t=\t-1280\r\n",
             u"-1280 0 0 0 0 0 0 -12345\r\n", u""},
        Case{"PointWithoutADigitBeforeIt",
             u"skill_begin skill_name = [p] mp_consume1 = .5 skill_end",
             "[LEXER_ERROR] Invalid char[.]\n", 0, u"[p]\t=\t0\r\n", u"0 0 0 5 0 0 0 -12345\r\n",
             u""},
        Case{"AtSignBeforeADigit", u"skill_begin skill_name = [r] skill_id = @1 skill_end",
             "[LEXER_ERROR] Invalid char[@]\n", 0, u"[r]\t=\t256\r\n",
             u"256 0 0 0 0 0 0 -12345\r\n", u""},
        Case{"UndefinedReferenceIsMinusOne",
             u"skill_begin skill_name = [r] skill_id = 1 category = { @nowhere } skill_end",
             "Undefined word[@nowhere] in precompiled header\n", 0, u"[r]\t=\t256\r\n",
             u"256 0 0 0 0 0 0 -12345\r\n", u"-1\t=\t1\r\n"},
        Case{"InvalidCharacters",
             std::u16string(u"skill_begin ! ~ ] \u00e9 \x01 ") + u'\0' + u" <1 skill_end",
             "[LEXER_ERROR] Invalid char[!]\n[LEXER_ERROR] Invalid char[~]\n"
             "[LEXER_ERROR] Invalid char[]]\n[LEXER_ERROR] Invalid char[\xC3\xA9]\n"
             "[LEXER_ERROR] Invalid char[\x01]\n[LEXER_ERROR] Invalid char[\n"
             "[LEXER_ERROR] Invalid char[<]\n",
             1, u"", u"", u""},
        Case{"UnclosedBracketIsAnInvalidCharacter",
             u"skill_begin skill_name = [n] effect = {{i_dispel_by_category;{[x}}} skill_end",
             "[LEXER_ERROR] Invalid char[[]\n", 0, u"[n]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n",
             u""},
        Case{"StringKeepsWhatIsBetweenTheBrackets",
             u"skill_begin skill_name = [ a  b\t\u00e9\u4e2d\n] skill_end", "", 0,
             u"[ a  b\t\u00e9\u4e2d\n]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Comments and line numbers: newlines count everywhere, inside strings and comments too.
INSTANTIATE_TEST_SUITE_P(
    Lines, AbilityscanCase,
    testing::Values(
        Case{"NestedBlockCommentEndsAtItsOwnClose",
             u"/* one /* two */ still one @ref */ skill_begin skill_name = [c] skill_end", "", 0,
             u"[c]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u""},
        Case{"NewlinesInBlockCommentsAreCounted", u"/*\n/*\n*/\n*/\nskill_begin\n&", "", 6, u"",
             u"", u""},
        Case{"NewlinesInStringsAreCounted", u"skill_begin skill_name = [two\nlines]\n& skill_end",
             "", 3, u"", u"", u""},
        Case{"NewlinesAfterLineCommentsAreCounted", u"// one\n// two\r\n&", "", 3, u"", u"", u""},
        Case{"CloseOutsideACommentIsTwoInvalidCharacters",
             u"*/ skill_begin skill_name = [c] skill_end",
             "[LEXER_ERROR] Invalid char[*]\n[LEXER_ERROR] Invalid char[/]\n", 0, u"[c]\t=\t0\r\n",
             u"0 0 0 0 0 0 0 -12345\r\n", u""},
        Case{"UnclosedCommentBetweenSkillsEndsTheScript",
             u"skill_begin skill_name = [c] skill_end\n/* /* */ skill_begin skill_end\n", "", 0,
             u"[c]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u""},
        Case{"UnclosedCommentInsideASkill", u"skill_begin skill_name = [c]\n/* skill_end\n\n", "",
             4, u"", u"", u""},
        Case{"LineCommentAtTheEndOfTheInput",
             u"skill_begin skill_name = [c] skill_end // last & 1.5 @x", "", 0, u"[c]\t=\t0\r\n",
             u"0 0 0 0 0 0 0 -12345\r\n", u""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// The grammar: lists that may be empty or begin with ";", and the order of list elements.
INSTANTIATE_TEST_SUITE_P(
    Lists, AbilityscanCase,
    testing::Values(
        Case{"EmptyListsAndListsBeginningWithASemicolon",
             u"skill_begin skill_name = [l] operate_cond = { } unavailable_cond = { ; "
             u"{equip_shield} }\n"
             u"effect = { } effect = { ; {p_luck} } effect = {{i_dispel_by_category;{}}}\n"
             u"effect = {{i_dispel_by_category;{;1;2}}} skill_end",
             "", 0, u"[l]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u""},
        Case{"WeaponListStartsWithAWordOrAll",
             u"skill_begin operate_cond = {{equip_weapon;{all;sword}};{equip_weapon;{knife;bow}}} "
             u"skill_end",
             "", 0, u"[]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u""},
        Case{"AllOnlyFirstInAWeaponList",
             u"skill_begin operate_cond = {{equip_weapon;{sword;all}}} skill_end", "", 1, u"", u"",
             u""},
        Case{"ArmorWordsOnlyInAnArmorList",
             u"skill_begin effect = {{p_speed;{armor_light;sword};1;per}} skill_end", "", 1, u"",
             u"", u""},
        Case{"FanRangeTakesFourIntegers", u"skill_begin fan_range = {0;0;80} skill_end", "", 1, u"",
             u"", u""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Every field, condition and effect the grammar accepts, each in one skill.
TEST(AbilityscanGrammar, EveryFieldConditionAndEffect) {
  std::u16string script =
      u"skill_begin skill_name = [all_fields] skill_id = 9 level = 2 category = { 1 ; 2 }\r\n"
      u"fan_range = { 0 ; 0 ; 80 ; 150 } category = { } attribute = attr_fire is_magic = 1\r\n"
      u"magic_level = 3 operate_type = A1 mp_consume1 = 1 mp_consume2 = 2.5 hp_consume = 3\r\n"
      u"item_consume = { [item_1] ; 2 } cast_range = 40 effective_range = 400\r\n"
      u"skill_hit_time = 1.08 skill_cool_time = 0 skill_hit_cancel_time = 0.5 reuse_delay = 13\r\n"
      u"unavailable_cond = { } operate_cond = "
      u"{{equip_weapon;{all}};{equip_weapon;{bow;dual;dualfist}};"
      u"{equip_weapon;{knife}};{target_item_crystal_type;grade;{c;d}};{target_race;race_none};"
      u"{equip_shield};{possess_holything};{build_camp};{remain_hp_per;30};{target_my_party};"
      u"{target_my_pledge};{consume_body};{energy_saved;2};{can_summon_pet};{can_summon}}\r\n"
      u"activate_rate = 50 lv_bonus_rate = 2.5 basic_property = dex\r\n"
      u"effect = {"
      u"{i_dispel_by_name;{[a];[b]}};{i_dispel_by_slot;buff;3};{i_p_attack;2.5};"
      u"{i_p_attack_over_hit;2.5};{i_fatal_blow;2.5;3};{i_heal;2.5};{i_hp_drain;2.5;3};"
      u"{i_m_attack;2.5};{i_escape;town};"
      u"{i_dispel_by_category;{1;word;[text];=;<>;>;>=;per;all}};{i_enchant_armor};"
      u"{i_enchant_weapon};{i_hp_per_max;2.5};{i_mp_by_level;1};{i_add_hate;1};"
      u"{i_holything_possess};{i_install_camp};{i_unlock;1;2;3};{i_delete_hate;1};"
      u"{i_randomize_hate;1};{i_focus_energy;1};{i_energy_attack;2.5};{i_soul_shot;2.5};"
      u"{i_spirit_shot;2.5;3};{i_confuse;1;2};{i_run_away;1;2};{i_consume_body};"
      u"{i_hp_by_level_self;1};{i_mp_by_level_self;1};{i_spoil};{i_sweeper};"
      u"{i_backstab;2.5;3};{i_distrust;1;2};{i_delete_hate_of_me;1};{i_death_link;2.5};"
      u"{i_dispel_all};{i_summon_dd_cubic;1};{i_summon_drain_cubic;1};{i_summon_heal_cubic;1};"
      u"{i_summon_poison_cubic;1};{i_summon_debuff_cubic;1};{cub_m_attack;2.5};"
      u"{cub_hp_drain;2.5;3};{cub_heal;2.5};{t_hp;-1.5;5};{cub_hp;-1.5;5};{t_mp;-1.5;5};"
      u"{p_physical_attack;{sword;bow};4.5;diff};{p_physical_defence;{armor_heavy};5;abs};"
      u"{p_hp_regen;{armor_heavy};5;abs};{p_mp_regen;{armor_heavy};5;abs};"
      u"{p_speed;{armor_heavy};5;abs};{p_create_item;1};{p_attack_speed;{armor_heavy};5;abs};"
      u"{p_magic_speed;{armor_heavy};5;abs};{p_remove_equip_penalty;town};"
      u"{p_crystallize;town};{p_avoid;{armor_heavy};5;abs};{p_luck};"
      u"{p_magical_defence;{armor_heavy};5;abs};"
      u"{p_physical_attack_by_material;{wood;steel};1;per};"
      u"{p_physical_defence_by_material;{wood;steel};1;per};{p_attack_attribute;attr_holy};"
      u"{p_defence_attribute;attr_earth;20};{p_block_move};{p_block_act};{p_block_controll};"
      u"{p_block_spell};{p_block_getdamage};{p_max_hp;10;per};{p_max_mp;10;per};"
      u"{p_hit;{sword;bow};4.5;diff};{p_magical_attack;{armor_heavy};5;abs};"
      u"{p_attack_range;{sword;bow};4.5;diff};{p_critical_rate;10;per};"
      u"{p_critical_damage;10;per};{p_reuse_delay;10;per};{p_reduce_cancel;10;per};"
      u"{p_attack_speed_by_weapon;{sword;bow};4.5;diff};{p_shield_defence_rate;2.5};"
      u"{p_hp_regen_by_move_mode;run;1.5;per};{p_mp_regen_by_move_mode;run;1.5;per};"
      u"{p_avoid_by_move_mode;run;1.5;per};{p_safe_fall_height;10;per};{p_breath;10;per};"
      u"{p_damage_shield;2.5};{p_passive};{p_avoid_agro};{p_weight_limit;10;per};"
      u"{p_trade;1;2;3;4;5;6};{p_set_collected};{p_cubic_mastery;1};"
      u"{cub_physical_attack;10;per};{cub_physical_defence;10;per};{cub_attack_speed;10;per};"
      u"{c_mp;-1.5;5};{c_hp;-1.5;5};{c_rest;-1.5;5};{c_mp_by_level;-1.5;5};"
      u"{c_fake_death;-1.5;5};{i_summon;[kat]};{i_summon_pet};{i_food_for_pet;1};"
      u"{i_hp;10;per};{i_mp;10;per};{i_resurrection;1};{i_inform}}\r\n"
      u"abnormal_time = 9 abnormal_lv = 1 abnormal_type = stun abnormal_visual_effect = "
      u"ave_stun\r\n"
      u"effect_point = -7 target_type = npc_body target_type = whoever affect_scope = fan\r\n"
      u"affect_scope = wide affect_range = 150 affect_object = undead_real_enemy\r\n"
      u"affect_object = anyone affect_object = all next_action = attack skill_end\r\n";
  e2e::RunAndCheck({Script(script)},
                   {kTables + kFinished, "", 0,
                    Tables(u"[all_fields]\t=\t2306\r\n", u"2306 40 3 3 13 -7 12 -12345\r\n",
                           u"1\t=\t9\r\n2\t=\t9\r\n")});
}

// "@" references resolve against the tables as they were when the run started, the previous
// run's skill_pch.txt included, which this run then rewrites. A table number ends at the first
// unit that cannot continue it, so a record right after it is kept.
TEST(AbilityscanTables, ReferencesResolveAgainstThePreviousRun) {
  e2e::RunAndCheck(
      {Script(u"skill_begin skill_name = [new] skill_id = 1 category = { @old ; @next ; @weapons } "
              u"skill_end"),
       {"skill_pch.txt", Utf16(u"[old]\t=\t770[next]\t=\t0x10\r\n")},
       {"category_pch.txt", Utf16(u"[weapons]\t=\t4\r\n")}},
      {e2e::MissingTables({"skill_pch.txt", "category_pch.txt"}) + kFinished, "", 0,
       Tables(u"[new]\t=\t256\r\n", u"256 0 0 0 0 0 0 -12345\r\n",
              u"770\t=\t1\r\n16\t=\t1\r\n4\t=\t1\r\n")});
}

// The script's bytes: the byte-order mark, odd lengths.
TEST(AbilityscanBytes, FirstUnitIsKeptUnlessItIsTheByteOrderMark) {
  e2e::RunAndCheck(
      {{"skilldata.txt", e2e::Utf16Bare(u"skill_begin skill_name = [b] skill_end")}},
      {kTables + kFinished, "", 0, Tables(u"[b]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u"")});
  // FE FF is not the mark: it is the unit U+FFFE, an invalid character.
  e2e::RunAndCheck(
      {{"skilldata.txt", "\xFE\xFF" + e2e::Utf16Bare(u"skill_begin skill_name = [b] skill_end")}},
      {kTables + "[LEXER_ERROR] Invalid char[\xEF\xBF\xBE]\n" + kFinished, "", 0,
       Tables(u"[b]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u"")});
}

TEST(AbilityscanBytes, OddLastByteIsIgnoredAndTinyScriptsAreEmpty) {
  e2e::RunAndCheck(
      {{"skilldata.txt", Utf16(u"skill_begin skill_name = [o] skill_end") + "&"}},
      {kTables + kFinished, "", 0, Tables(u"[o]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u"")});
  for (const char* bytes : {"", "\xFF", "\xFF\xFE", "\xFF\xFE&"})
    e2e::RunAndCheck({{"skilldata.txt", bytes}}, {kTables + kFinished, "", 0, kEmptyTables});
}

// Where the script is read from, and the set-up failures.
TEST(AbilityscanStartup, MissingScript) {
  e2e::RunAndCheck(
      {}, {kTables + "[checkers/abilityscan/main.cpp][{LINE}] Read from Objects file failed", "", 1,
           kEmptyTables});
}

TEST(AbilityscanStartup, ScriptOnlyInTheScriptFolderIsNotEnough) {
  e2e::RunAndCheck(
      {{"../Script/skilldata.txt", Utf16(u"skill_begin skill_end")}},
      {kTables + "[checkers/abilityscan/main.cpp][{LINE}] Read from Objects file failed", "", 1,
       kEmptyTables});
}

TEST(AbilityscanStartup, TheScriptFolderIsReadFirst) {
  e2e::RunAndCheck(
      {{"../Script/skilldata.txt", Utf16(u"skill_begin skill_name = [there] skill_end")},
       Script(u"skill_begin skill_name = [here] skill_end")},
      {kTables + kFinished, "", 0, Tables(u"[there]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u"")});
}

TEST(AbilityscanStartup, FolderInTheScriptFolderIsPassedOver) {
  // A folder where the script folder's copy would be is no script: the working directory's is read.
  e2e::RunAndCheck(
      {Script(u"skill_begin skill_name = [here] skill_end"), {"../Script/skilldata.txt/keep", ""}},
      {kTables + kFinished, "", 0, Tables(u"[here]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u"")});
}

TEST(AbilityscanStartup, TableThatCannotBeCreated) {
  for (const char* table : {"skill_pch.txt", "skill_pch2.txt", "skill_pch3.txt"}) {
    SCOPED_TRACE(table);
    // A folder in the table's place: missing for the loader, and it cannot be written.
    e2e::RunAndCheck(
        {Script(u"skill_begin skill_end"), {std::string(table) + "/keep", ""}},
        {kTables + "[checkers/abilityscan/main.cpp][{LINE}] Can't open " + table + " for writing\n",
         "",
         1,
         {}});
  }
}

// Bad input ends cleanly, with every line the parse reached written.
TEST(AbilityscanRobustness, HugeStringAndHugeLists) {
  std::u16string name(1000000, u'n');
  std::u16string script = u"skill_begin skill_name = [" + name + u"] skill_id = 1 category = { 0";
  std::u16string categories = u"0\t=\t1\r\n";
  for (int i = 1; i < 200000; ++i) {
    script += u";" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    categories += std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"\t=\t1\r\n";
  }
  script += u"} operate_cond = {";
  for (int i = 0; i < 100000; ++i) script += u"{equip_shield};";
  script += u"{can_summon}} effect = {";
  for (int i = 0; i < 100000; ++i) script += u"{p_luck};";
  script += u"{p_passive}} skill_end\n";
  e2e::RunAndCheck({Script(script)}, {kTables + kFinished, "", 0,
                                      Tables(u"[" + name + u"]\t=\t256\r\n",
                                             u"256 0 0 0 0 0 0 -12345\r\n", categories)});
}

TEST(AbilityscanRobustness, UnclosedBracketAndDeeplyNestedComments) {
  // A "[" that nothing closes, before a long run of text.
  std::u16string open = u"skill_begin skill_name = [" + std::u16string(1000000, u'a') + u"\n";
  e2e::RunAndCheck({Script(open)},
                   {kTables + "[LEXER_ERROR] Invalid char[[]\n" + Failed(1) + kFinished,
                    "syntax error\n", 1, kEmptyTables});
  std::u16string nested;
  for (int i = 0; i < 200000; ++i) nested += u"/*\n";
  std::u16string closed = nested;
  for (int i = 0; i < 200000; ++i) closed += u"*/";
  closed += u"skill_begin skill_name = [after] skill_end";
  e2e::RunAndCheck(
      {Script(closed)},
      {kTables + kFinished, "", 0, Tables(u"[after]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u"")});
  // Left open, the comments take the rest of the script.
  e2e::RunAndCheck(
      {Script(u"skill_begin skill_name = [c] skill_end" + nested + u"*/ skill_begin &")},
      {kTables + kFinished, "", 0, Tables(u"[c]\t=\t0\r\n", u"0 0 0 0 0 0 0 -12345\r\n", u"")});
}

TEST(AbilityscanRobustness, RandomBytesEndCleanly) {
  unsigned state = 2024;
  for (int round = 0; round < 4; ++round) {
    std::string bytes;
    for (int i = 0; i < 100000; ++i) {
      state = state * 1103515245u + 12345u;
      // Later rounds draw from the script's own characters, so that tokens and comments form.
      static const char kScriptBytes[] = "skill_begin_end=;{}[]/*@-$.0123456789 \n\r\t&";
      unsigned char byte = static_cast<unsigned char>(state >> 16);
      if (round > 0 && i % 2 == 0)
        byte = static_cast<unsigned char>(kScriptBytes[(state >> 8) % (sizeof kScriptBytes - 1)]);
      if (round > 0 && i % 2 == 1) byte = 0;
      bytes.push_back(static_cast<char>(byte));
    }
    e2e::Result result = e2e::Run({{"skilldata.txt", bytes}});
    EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode;
    EXPECT_EQ(result.out.substr(result.out.size() - std::min(result.out.size(), kFinished.size())),
              kFinished);
  }
}

}  // namespace
