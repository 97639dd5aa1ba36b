/*
 * Builds the keyword table of pc_parameter.txt that is not left to the lexer's own rules, once, on
 * the first call of PCParamWords. Each section stem gives a begin and an end word with its own
 * tokens, and the karma constants and table keys are added as they stand. Each character class
 * gives four hit point and mana table words that share one token per kind and carry the class's
 * position as their number. The attack type names lex as INT tokens whose number is their
 * position.
 */
#include "pc_param_words.h"

#include "frame/character_classes.h"

#include "parser_pc_param.hpp"

namespace {

using Token = herostatscan::CPCParamGrammar::token;
using TokenKind = herostatscan::CPCParamGrammar::token_kind_type;

// The attack types, read as integers; the position is the type's number.
constexpr std::u16string_view g_attackTypes[] = {
    u"none", u"sword", u"blunt", u"dagger", u"pole", u"fist", u"bow", u"etc",
};

// Sections written <stem>_begin ... <stem>_end.
struct CSection {
  // The word without its suffix: MakeWords adds stem + "_begin" and stem + "_end", so "org_jump"
  // yields org_jump_begin and org_jump_end.
  std::u16string_view stem;
  TokenKind begin;
  TokenKind end;
};

// Each entry becomes two keywords, so a new section needs both of its tokens in the grammar.
constexpr CSection g_sections[] = {
    {u"initial_default_attribute", Token::initial_default_attribute_begin, Token::initial_default_attribute_end},
    {u"initial_lowest_attribute", Token::initial_lowest_attribute_begin, Token::initial_lowest_attribute_end},
    {u"initial_highest_attribute", Token::initial_highest_attribute_begin, Token::initial_highest_attribute_end},
    {u"base_physical_attack", Token::base_physical_attack_begin, Token::base_physical_attack_end},
    {u"base_critical", Token::base_critical_begin, Token::base_critical_end},
    {u"base_attack_type", Token::base_attack_type_begin, Token::base_attack_type_end},
    {u"base_attack_speed", Token::base_attack_speed_begin, Token::base_attack_speed_end},
    {u"base_defend", Token::base_defend_begin, Token::base_defend_end},
    {u"base_magic_attack", Token::base_magic_attack_begin, Token::base_magic_attack_end},
    {u"base_magic_defend", Token::base_magic_defend_begin, Token::base_magic_defend_end},
    {u"base_can_penetrate", Token::base_can_penetrate_begin, Token::base_can_penetrate_end},
    {u"base_attack_range", Token::base_attack_range_begin, Token::base_attack_range_end},
    {u"base_damage_range", Token::base_damage_range_begin, Token::base_damage_range_end},
    {u"base_rand_dam", Token::base_rand_dam_begin, Token::base_rand_dam_end},
    {u"org_hp_regen", Token::org_hp_regen_begin, Token::org_hp_regen_end},
    {u"org_mp_regen", Token::org_mp_regen_begin, Token::org_mp_regen_end},
    {u"moving_speed", Token::moving_speed_begin, Token::moving_speed_end},
    {u"org_jump", Token::org_jump_begin, Token::org_jump_end},
    {u"pc_breath_bonus_table", Token::pc_breath_bonus_table_begin, Token::pc_breath_bonus_table_end},
    {u"pc_collision_box_table", Token::pc_collision_box_table_begin, Token::pc_collision_box_table_end},
    {u"pc_karma_increase_table", Token::pc_karma_increase_table_begin, Token::pc_karma_increase_table_end},
    {u"pc_karma_increase_constant", Token::pc_karma_increase_constant_begin, Token::pc_karma_increase_constant_end},
    {u"regen_move_mode_bonus", Token::regen_move_mode_bonus_begin, Token::regen_move_mode_bonus_end},
    {u"noise_move_mode_bonus", Token::noise_move_mode_bonus_begin, Token::noise_move_mode_bonus_end},
    {u"hit_cond_bonus", Token::hit_cond_bonus_begin, Token::hit_cond_bonus_end},
    {u"level_bonus", Token::level_bonus_begin, Token::level_bonus_end},
    {u"level_attribute_bonus1", Token::level_attribute_bonus1_begin, Token::level_attribute_bonus1_end},
    {u"level_attribute_bonus2", Token::level_attribute_bonus2_begin, Token::level_attribute_bonus2_end},
};

// Words of their own: the karma constants and the keys of the move-mode and hit-condition tables.
struct CSingleWord {
  std::u16string_view word;
  TokenKind token;
};

// Added with their token and no number of their own.
constexpr CSingleWord g_singleWords[] = {
    {u"penalty_start_karma", Token::penalty_start_karma},
    {u"penalty_duration_default", Token::penalty_duration_default},
    {u"penalty_duration_increase", Token::penalty_duration_increase},
    {u"down_time_multiple", Token::down_time_multiple},
    {u"criminal_duration_multiple", Token::criminal_duration_multiple},
    {u"sit", Token::sit},
    {u"stand", Token::stand},
    {u"low", Token::low},
    {u"high", Token::high},
    {u"ahead", Token::ahead},
    {u"side", Token::side},
    {u"back", Token::back},
    {u"dark", Token::dark},
    {u"rain", Token::rain},
};

// Adds every family into one table, which PCParamWords keeps for the rest of the run.
CKeywordTable MakeWords() {
  CKeywordTable words;
  for (const CSection& section : g_sections) {
    WideString stem(section.stem);
    words.Add(stem + u"_begin", section.begin);
    words.Add(stem + u"_end", section.end);
  }
  for (const CSingleWord& single : g_singleWords) words.Add(single.word, single.token);
  std::span<const CCharacterClass> classes = CharacterClasses();
  // The class's position in CharacterClasses is the number the tokens carry. All classes share
  // hp_table_begin and the three other kinds, so the parser reads the class from the value: the
  // class at position 0 gives <name>_hp_table_begin with value 0.
  for (size_t id = 0; id < classes.size(); ++id) {
    WideString name(classes[id].name);
    int classId = static_cast<int>(id);
    words.Add(name + u"_hp_table_begin", Token::hp_table_begin, classId);
    words.Add(name + u"_hp_table_end", Token::hp_table_end, classId);
    words.Add(name + u"_mp_table_begin", Token::mp_table_begin, classId);
    words.Add(name + u"_mp_table_end", Token::mp_table_end, classId);
  }
  // The position in g_attackTypes is the value: "bow" lexes as INT 6 and "etc" as INT 7, exactly
  // as if the number had been written.
  for (size_t n = 0; n < std::size(g_attackTypes); ++n)
    words.Add(g_attackTypes[n], Token::INT, static_cast<int>(n));
  return words;
}

}  // namespace

// The local static is built by the first call and shared by every later one. C++ runs its
// initialization once, even when several threads make that first call at the same time.
const CKeywordTable& PCParamWords() {
  static const CKeywordTable words = MakeWords();
  return words;
}
