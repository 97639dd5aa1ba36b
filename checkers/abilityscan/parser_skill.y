%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {abilityscan}
%define api.parser.class {CSkillGrammar}
%define api.value.type {TokenValue}
%define api.token.raw
%param {CLexerForSkill& lexer}
%parse-param {CParserForSkill& parser}

%code requires {
#include "frame/token_value.h"
class CLexerForSkill;
class CParserForSkill;
}

%code {
#include "parser_skill.h"

#include <cmath>
#include <climits>

#include "frame/checker_main.h"
#include "frame/log_printer.h"

namespace {
CLogPrinter g_logPrinter;
}  // namespace
}

// The keywords: one token per field, condition and effect word of the script. "category"
// scans as skill_category_id, "attribute" as skill_attribute and "i_summon_debuff_cubic" as
// i_summon_debuf_cubic.
%token skill_begin skill_name is_magic magic_level skill_id level operate_type mp_consume1
%token mp_consume2 hp_consume item_consume cast_range effective_range skill_hit_time
%token skill_cool_time skill_hit_cancel_time reuse_delay unavailable_cond operate_cond
%token activate_rate lv_bonus_rate basic_property effect abnormal_time abnormal_lv abnormal_type
%token effect_point target_type affect_scope affect_range fan_range affect_object next_action
%token skill_end skill_category_id skill_attribute abnormal_visual_effect equip_weapon
%token target_item_crystal_type target_race equip_shield possess_holything build_camp
%token remain_hp_per target_my_party target_my_pledge consume_body energy_saved can_summon
%token can_summon_pet i_dispel_by_name i_dispel_by_slot i_p_attack i_p_attack_over_hit
%token i_fatal_blow i_heal i_hp_drain i_m_attack i_escape i_hp i_mp i_inform i_resurrection
%token i_summon i_dispel_by_category i_enchant_armor i_enchant_weapon i_hp_per_max i_mp_by_level
%token i_add_hate i_holything_possess i_install_camp i_unlock i_delete_hate i_randomize_hate
%token i_focus_energy i_energy_attack i_soul_shot i_spirit_shot i_confuse i_run_away
%token i_consume_body i_hp_by_level_self i_mp_by_level_self i_spoil i_sweeper i_backstab
%token i_distrust i_delete_hate_of_me i_death_link i_dispel_all i_summon_pet i_food_for_pet
%token i_summon_dd_cubic i_summon_drain_cubic i_summon_heal_cubic i_summon_poison_cubic
%token i_summon_debuf_cubic cub_m_attack cub_hp_drain cub_heal cub_hp cub_physical_attack
%token cub_physical_defence cub_attack_speed t_hp t_mp p_physical_attack p_physical_defence
%token p_magical_defence p_hp_regen p_mp_regen p_speed p_create_item p_attack_speed p_magic_speed
%token p_remove_equip_penalty p_crystallize p_avoid p_luck p_physical_attack_by_material
%token p_physical_defence_by_material p_attack_attribute p_defence_attribute p_block_act
%token p_block_move p_block_controll p_block_spell p_block_getdamage p_max_hp p_max_mp p_hit
%token p_magical_attack p_attack_range p_critical_rate p_critical_damage p_reuse_delay
%token p_reduce_cancel p_attack_speed_by_weapon p_shield_defence_rate p_hp_regen_by_move_mode
%token p_mp_regen_by_move_mode p_avoid_by_move_mode p_safe_fall_height p_breath p_damage_shield
%token p_passive p_avoid_agro p_weight_limit p_trade p_set_collected p_cubic_mastery c_mp c_hp
%token c_rest c_mp_by_level c_fake_death all
%token OP_EQ OP_NEQ OP_G OP_GEQ
// Text tokens are views of the script copy, which lives as long as the parser.
%token <text> SKILL_STRING SKILL_WORD
%token <number> SKILL_INT
%token <decimal> SKILL_DOUBLE
// Word families; three of them carry the word's number.
%token CHANGE_TYPE WEAPON_ATTACK_TYPE ARMOR_TYPE AFFECT_SCOPE_TYPE AFFECT_OBJECT_TYPE
%token <number> ATTRIBUTE_TYPE TARGET_TYPE_TYPE RACE_TYPE_TYPE

// The punctuation marks.
%token LBRACE "{" RBRACE "}" SEMICOLON ";"

%nterm <decimal> SKILL_INTDOUBLE

%start skill_script

%%

skill_script
  : skill_define_list
  ;

skill_define_list
  : skill_define_list skill_define
  | %empty
  ;

skill_define
  : skill_begin { parser.BeginSkill(); } field_setting_list skill_end { parser.EndSkill(); }
  ;

field_setting_list
  : field_setting_list field_setting
  | %empty
  ;

field_setting
  : skill_name OP_EQ SKILL_STRING { parser.skillName = $3; }
  | skill_id OP_EQ SKILL_INT { parser.skillId = $3; }
  | skill_category_id OP_EQ "{" skill_int_list "}"
  | fan_range OP_EQ "{" SKILL_INT ";" SKILL_INT ";" SKILL_INT ";" SKILL_INT "}"
  | skill_category_id OP_EQ "{" "}"
  | skill_attribute OP_EQ ATTRIBUTE_TYPE { parser.attributeType = $3; }
  | is_magic OP_EQ SKILL_INT
  | magic_level OP_EQ SKILL_INT
  | level OP_EQ SKILL_INT { parser.skillLevel = $3; }
  | operate_type OP_EQ SKILL_WORD
  | mp_consume1 OP_EQ SKILL_INTDOUBLE { parser.AddMpConsume($3); }
  | mp_consume2 OP_EQ SKILL_INTDOUBLE { parser.AddMpConsume($3); }
  | hp_consume OP_EQ SKILL_INT { parser.hpConsume = $3; }
  | item_consume OP_EQ "{" SKILL_STRING ";" SKILL_INT "}"
  | cast_range OP_EQ SKILL_INT { parser.castRange = $3; }
  | effective_range OP_EQ SKILL_INT
  | skill_hit_time OP_EQ SKILL_INTDOUBLE
  | skill_cool_time OP_EQ SKILL_INTDOUBLE
  | skill_hit_cancel_time OP_EQ SKILL_INTDOUBLE
  | reuse_delay OP_EQ SKILL_INTDOUBLE
  | unavailable_cond OP_EQ "{" cond_list "}"
  | operate_cond OP_EQ "{" cond_list "}"
  | activate_rate OP_EQ SKILL_INTDOUBLE
  | lv_bonus_rate OP_EQ SKILL_INTDOUBLE
  | basic_property OP_EQ SKILL_WORD
  | effect OP_EQ "{" effect_list "}"
  | abnormal_time OP_EQ SKILL_INT
  | abnormal_lv OP_EQ SKILL_INT
  | abnormal_type OP_EQ SKILL_WORD
  | abnormal_visual_effect OP_EQ SKILL_WORD
  | effect_point OP_EQ SKILL_INT { parser.effectPoint = $3; }
  | target_type OP_EQ TARGET_TYPE_TYPE { parser.targetType = $3; }
  | target_type OP_EQ SKILL_WORD
  | affect_scope OP_EQ AFFECT_SCOPE_TYPE
  | affect_scope OP_EQ SKILL_WORD
  | affect_range OP_EQ SKILL_INT
  | affect_object OP_EQ AFFECT_OBJECT_TYPE
  | affect_object OP_EQ SKILL_WORD
  | affect_object OP_EQ all
  | next_action OP_EQ SKILL_WORD
  ;

cond_list
  : cond_list ";" "{" cond "}"
  | "{" cond "}"
  | %empty
  ;

cond
  : equip_weapon ";" "{" attack_type_list "}"
  | target_item_crystal_type ";" SKILL_WORD ";" "{" item_type_list "}"
  | target_race ";" RACE_TYPE_TYPE
  | equip_shield
  | possess_holything
  | build_camp
  | remain_hp_per ";" SKILL_INT
  | target_my_party
  | target_my_pledge
  | consume_body
  | energy_saved ";" SKILL_INT
  | can_summon_pet
  | can_summon
  ;

dummy_list
  : dummy_list ";" dummy
  | dummy
  | %empty
  ;

dummy
  : SKILL_INT
  | SKILL_WORD
  | SKILL_STRING
  | OP_EQ
  | OP_NEQ
  | OP_G
  | OP_GEQ
  | CHANGE_TYPE
  | all
  ;

attack_type_list
  : SKILL_WORD
  | all
  | WEAPON_ATTACK_TYPE
  | attack_type_list ";" WEAPON_ATTACK_TYPE
  ;

armor_type_list
  : SKILL_WORD
  | all
  | ARMOR_TYPE
  | armor_type_list ";" ARMOR_TYPE
  ;

item_type_list
  : SKILL_WORD
  | item_type_list ";" SKILL_WORD
  ;

material_type_list
  : material_type_list ";" SKILL_WORD
  | SKILL_WORD
  ;

effect_list
  : %empty
  | "{" prim_effect "}"
  | effect_list ";" "{" prim_effect "}"
  ;

prim_effect
  : i_dispel_by_name ";" "{" skill_string_list "}"
  | i_dispel_by_slot ";" SKILL_WORD ";" SKILL_INT
  | i_p_attack ";" SKILL_INTDOUBLE
  | i_p_attack_over_hit ";" SKILL_INTDOUBLE
  | i_fatal_blow ";" SKILL_INTDOUBLE ";" SKILL_INTDOUBLE
  | i_heal ";" SKILL_INTDOUBLE
  | i_hp_drain ";" SKILL_INTDOUBLE ";" SKILL_INTDOUBLE
  | i_m_attack ";" SKILL_INTDOUBLE
  | i_escape ";" SKILL_WORD
  | i_dispel_by_category ";" "{" dummy_list "}"
  | i_enchant_armor
  | i_enchant_weapon
  | i_hp_per_max ";" SKILL_INTDOUBLE
  | i_mp_by_level ";" SKILL_INT
  | i_add_hate ";" SKILL_INT
  | i_holything_possess
  | i_install_camp
  | i_unlock ";" SKILL_INT ";" SKILL_INT ";" SKILL_INT
  | i_delete_hate ";" SKILL_INT
  | i_randomize_hate ";" SKILL_INT
  | i_focus_energy ";" SKILL_INT
  | i_energy_attack ";" SKILL_INTDOUBLE
  | i_soul_shot ";" SKILL_INTDOUBLE
  | i_spirit_shot ";" SKILL_INTDOUBLE ";" SKILL_INTDOUBLE
  | i_confuse ";" SKILL_INT ";" SKILL_INT
  | i_run_away ";" SKILL_INT ";" SKILL_INT
  | i_consume_body
  | i_hp_by_level_self ";" SKILL_INT
  | i_mp_by_level_self ";" SKILL_INT
  | i_spoil
  | i_sweeper
  | i_backstab ";" SKILL_INTDOUBLE ";" SKILL_INTDOUBLE
  | i_distrust ";" SKILL_INT ";" SKILL_INT
  | i_delete_hate_of_me ";" SKILL_INT
  | i_death_link ";" SKILL_INTDOUBLE
  | i_dispel_all
  | i_summon_dd_cubic ";" SKILL_INT
  | i_summon_drain_cubic ";" SKILL_INT
  | i_summon_heal_cubic ";" SKILL_INT
  | i_summon_poison_cubic ";" SKILL_INT
  | i_summon_debuf_cubic ";" SKILL_INT
  | cub_m_attack ";" SKILL_INTDOUBLE
  | cub_hp_drain ";" SKILL_INTDOUBLE ";" SKILL_INTDOUBLE
  | cub_heal ";" SKILL_INTDOUBLE
  | t_hp ";" SKILL_INTDOUBLE ";" SKILL_INT
  | cub_hp ";" SKILL_INTDOUBLE ";" SKILL_INT
  | t_mp ";" SKILL_INTDOUBLE ";" SKILL_INT
  | p_physical_attack ";" "{" attack_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_physical_defence ";" "{" armor_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_hp_regen ";" "{" armor_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_mp_regen ";" "{" armor_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_speed ";" "{" armor_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_create_item ";" SKILL_INT
  | p_attack_speed ";" "{" armor_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_magic_speed ";" "{" armor_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_remove_equip_penalty ";" SKILL_WORD
  | p_crystallize ";" SKILL_WORD
  | p_avoid ";" "{" armor_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_luck
  | p_magical_defence ";" "{" armor_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_physical_attack_by_material ";" "{" material_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_physical_defence_by_material ";" "{" material_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_attack_attribute ";" ATTRIBUTE_TYPE
  | p_defence_attribute ";" ATTRIBUTE_TYPE ";" SKILL_INT
  | p_block_move
  | p_block_act
  | p_block_controll
  | p_block_spell
  | p_block_getdamage
  | p_max_hp ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_max_mp ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_hit ";" "{" attack_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_magical_attack ";" "{" armor_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_attack_range ";" "{" attack_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_critical_rate ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_critical_damage ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_reuse_delay ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_reduce_cancel ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_attack_speed_by_weapon ";" "{" attack_type_list "}" ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_shield_defence_rate ";" SKILL_INTDOUBLE
  | p_hp_regen_by_move_mode ";" SKILL_WORD ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_mp_regen_by_move_mode ";" SKILL_WORD ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_avoid_by_move_mode ";" SKILL_WORD ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_safe_fall_height ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_breath ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_damage_shield ";" SKILL_INTDOUBLE
  | p_passive
  | p_avoid_agro
  | p_weight_limit ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | p_trade ";" SKILL_INT ";" SKILL_INT ";" SKILL_INT ";" SKILL_INT ";" SKILL_INT ";" SKILL_INT
  | p_set_collected
  | p_cubic_mastery ";" SKILL_INT
  | cub_physical_attack ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | cub_physical_defence ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | cub_attack_speed ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | c_mp ";" SKILL_INTDOUBLE ";" SKILL_INT
  | c_hp ";" SKILL_INTDOUBLE ";" SKILL_INT
  | c_rest ";" SKILL_INTDOUBLE ";" SKILL_INT
  | c_mp_by_level ";" SKILL_INTDOUBLE ";" SKILL_INT
  | c_fake_death ";" SKILL_INTDOUBLE ";" SKILL_INT
  | i_summon ";" SKILL_STRING
  | i_summon_pet
  | i_food_for_pet ";" SKILL_INT
  | i_hp ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | i_mp ";" SKILL_INTDOUBLE ";" CHANGE_TYPE
  | i_resurrection ";" SKILL_INT
  | i_inform
  ;

SKILL_INTDOUBLE
  : SKILL_INT { $$ = $1; }
  | SKILL_DOUBLE { $$ = $1; }
  ;

// Each element of a category list is written as soon as it is read.
skill_int_list
  : skill_int_list ";" SKILL_INT { parser.WriteCategory($3); }
  | SKILL_INT { parser.WriteCategory($1); }
  ;

skill_string_list
  : skill_string_list ";" SKILL_STRING
  | SKILL_STRING
  ;

%%

void abilityscan::CSkillGrammar::error(const std::string&) { ReportSyntaxError(); }

// Not flattened as the item and NPC parsers are: with link-time optimisation, flattening this
// grammar's parse loop makes the program's link take many minutes.
int CParserForSkill::yyparse() {
  abilityscan::CSkillGrammar grammar(lexer, *this);
  return grammar.parse();
}

void CParserForSkill::BeginSkill() {
  // Name, id and level are kept: a skill that does not set them is written with those of the
  // skill before it.
  skillKey = 0;
  castRange = 0;
  hpConsume = 0;
  mpConsume = 0;
  targetType = 0;
  effectPoint = 0;
  attributeType = 0;
}

void CParserForSkill::EndSkill() {
  // The id takes the bits above the lowest eight, the level is ORed into them.
  skillKey = static_cast<int>((static_cast<unsigned>(skillId) << 8) | static_cast<unsigned>(skillLevel));
  tables.pch.WriteNameLine(skillName, skillKey);
  tables.pch2.WriteFormatted(u"%d %d %d %d %d %d %d -12345\r\n", skillKey, castRange, hpConsume,
                             mpConsume, targetType, effectPoint, attributeType);
}

void CParserForSkill::AddMpConsume(double value) {
  // Each value is truncated toward zero before it is added; one beyond the 32-bit range counts
  // as the nearest limit, and the sum wraps as 32-bit integers do.
  int truncated;
  if (std::isnan(value))
    truncated = 0;
  else if (value >= 2147483648.0)
    truncated = INT_MAX;
  else if (value <= -2147483649.0)
    truncated = INT_MIN;
  else
    truncated = static_cast<int>(value);
  mpConsume = static_cast<int>(static_cast<unsigned>(mpConsume) + static_cast<unsigned>(truncated));
}

void CParserForSkill::WriteCategory(int category) {
  if (skillId == 0) g_logPrinter.PrintLog(u"wrong skill id [%d] !", skillId);
  tables.pch3.WritePairLine(category, skillId);
}
