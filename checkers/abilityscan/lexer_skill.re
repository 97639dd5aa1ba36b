#include "lexer_skill.h"

#include "frame/log_printer.h"
#include "skill_words.h"

/*!include:re2c "frame/scanner.re" */

namespace {

CLogPrinter g_logPrinter;

using Token = abilityscan::CSkillGrammar::token;

/*!conditions:re2c*/

}  // namespace

// The script's rules apply from the start; a block comment leaves them and comes back to them.
CLexerForSkill::CLexerForSkill(CScript& script) : CLexerFrame(script) { Begin(yycscript); }

CLexerForSkill::TokenKind CLexerForSkill::Lex(TokenValue* value) {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      digits = "0" | [1-9] [0-9]*;

      // Block comments nest; a comment still open at the end of the script takes the rest of it.
      !use:nested_comments;

      <script> "skill_begin"                    { return Token::skill_begin; }
      <script> "skill_name"                     { return Token::skill_name; }
      <script> "is_magic"                       { return Token::is_magic; }
      <script> "magic_level"                    { return Token::magic_level; }
      <script> "skill_id"                       { return Token::skill_id; }
      <script> "level"                          { return Token::level; }
      <script> "operate_type"                   { return Token::operate_type; }
      <script> "mp_consume1"                    { return Token::mp_consume1; }
      <script> "mp_consume2"                    { return Token::mp_consume2; }
      <script> "hp_consume"                     { return Token::hp_consume; }
      <script> "item_consume"                   { return Token::item_consume; }
      <script> "cast_range"                     { return Token::cast_range; }
      <script> "effective_range"                { return Token::effective_range; }
      <script> "skill_hit_time"                 { return Token::skill_hit_time; }
      <script> "skill_cool_time"                { return Token::skill_cool_time; }
      <script> "skill_hit_cancel_time"          { return Token::skill_hit_cancel_time; }
      <script> "reuse_delay"                    { return Token::reuse_delay; }
      <script> "unavailable_cond"               { return Token::unavailable_cond; }
      <script> "operate_cond"                   { return Token::operate_cond; }
      <script> "activate_rate"                  { return Token::activate_rate; }
      <script> "lv_bonus_rate"                  { return Token::lv_bonus_rate; }
      <script> "basic_property"                 { return Token::basic_property; }
      <script> "effect"                         { return Token::effect; }
      <script> "abnormal_time"                  { return Token::abnormal_time; }
      <script> "abnormal_lv"                    { return Token::abnormal_lv; }
      <script> "abnormal_type"                  { return Token::abnormal_type; }
      <script> "effect_point"                   { return Token::effect_point; }
      <script> "target_type"                    { return Token::target_type; }
      <script> "affect_scope"                   { return Token::affect_scope; }
      <script> "affect_range"                   { return Token::affect_range; }
      <script> "fan_range"                      { return Token::fan_range; }
      <script> "affect_object"                  { return Token::affect_object; }
      <script> "next_action"                    { return Token::next_action; }
      <script> "skill_end"                      { return Token::skill_end; }
      <script> "category"                       { return Token::skill_category_id; }
      <script> "attribute"                      { return Token::skill_attribute; }
      <script> "abnormal_visual_effect"         { return Token::abnormal_visual_effect; }
      <script> "equip_weapon"                   { return Token::equip_weapon; }
      <script> "target_item_crystal_type"       { return Token::target_item_crystal_type; }
      <script> "target_race"                    { return Token::target_race; }
      <script> "equip_shield"                   { return Token::equip_shield; }
      <script> "possess_holything"              { return Token::possess_holything; }
      <script> "build_camp"                     { return Token::build_camp; }
      <script> "remain_hp_per"                  { return Token::remain_hp_per; }
      <script> "target_my_party"                { return Token::target_my_party; }
      <script> "target_my_pledge"               { return Token::target_my_pledge; }
      <script> "consume_body"                   { return Token::consume_body; }
      <script> "energy_saved"                   { return Token::energy_saved; }
      <script> "can_summon"                     { return Token::can_summon; }
      <script> "can_summon_pet"                 { return Token::can_summon_pet; }
      <script> "i_dispel_by_name"               { return Token::i_dispel_by_name; }
      <script> "i_dispel_by_slot"               { return Token::i_dispel_by_slot; }
      <script> "i_p_attack"                     { return Token::i_p_attack; }
      <script> "i_p_attack_over_hit"            { return Token::i_p_attack_over_hit; }
      <script> "i_fatal_blow"                   { return Token::i_fatal_blow; }
      <script> "i_heal"                         { return Token::i_heal; }
      <script> "i_hp_drain"                     { return Token::i_hp_drain; }
      <script> "i_m_attack"                     { return Token::i_m_attack; }
      <script> "i_escape"                       { return Token::i_escape; }
      <script> "i_hp"                           { return Token::i_hp; }
      <script> "i_mp"                           { return Token::i_mp; }
      <script> "i_inform"                       { return Token::i_inform; }
      <script> "i_resurrection"                 { return Token::i_resurrection; }
      <script> "i_summon"                       { return Token::i_summon; }
      <script> "i_dispel_by_category"           { return Token::i_dispel_by_category; }
      <script> "i_enchant_armor"                { return Token::i_enchant_armor; }
      <script> "i_enchant_weapon"               { return Token::i_enchant_weapon; }
      <script> "i_hp_per_max"                   { return Token::i_hp_per_max; }
      <script> "i_mp_by_level"                  { return Token::i_mp_by_level; }
      <script> "i_add_hate"                     { return Token::i_add_hate; }
      <script> "i_holything_possess"            { return Token::i_holything_possess; }
      <script> "i_install_camp"                 { return Token::i_install_camp; }
      <script> "i_unlock"                       { return Token::i_unlock; }
      <script> "i_delete_hate"                  { return Token::i_delete_hate; }
      <script> "i_randomize_hate"               { return Token::i_randomize_hate; }
      <script> "i_focus_energy"                 { return Token::i_focus_energy; }
      <script> "i_energy_attack"                { return Token::i_energy_attack; }
      <script> "i_soul_shot"                    { return Token::i_soul_shot; }
      <script> "i_spirit_shot"                  { return Token::i_spirit_shot; }
      <script> "i_confuse"                      { return Token::i_confuse; }
      <script> "i_run_away"                     { return Token::i_run_away; }
      <script> "i_consume_body"                 { return Token::i_consume_body; }
      <script> "i_hp_by_level_self"             { return Token::i_hp_by_level_self; }
      <script> "i_mp_by_level_self"             { return Token::i_mp_by_level_self; }
      <script> "i_spoil"                        { return Token::i_spoil; }
      <script> "i_sweeper"                      { return Token::i_sweeper; }
      <script> "i_backstab"                     { return Token::i_backstab; }
      <script> "i_distrust"                     { return Token::i_distrust; }
      <script> "i_delete_hate_of_me"            { return Token::i_delete_hate_of_me; }
      <script> "i_death_link"                   { return Token::i_death_link; }
      <script> "i_dispel_all"                   { return Token::i_dispel_all; }
      <script> "i_summon_pet"                   { return Token::i_summon_pet; }
      <script> "i_food_for_pet"                 { return Token::i_food_for_pet; }
      <script> "i_summon_dd_cubic"              { return Token::i_summon_dd_cubic; }
      <script> "i_summon_drain_cubic"           { return Token::i_summon_drain_cubic; }
      <script> "i_summon_heal_cubic"            { return Token::i_summon_heal_cubic; }
      <script> "i_summon_poison_cubic"          { return Token::i_summon_poison_cubic; }
      <script> "i_summon_debuff_cubic"          { return Token::i_summon_debuf_cubic; }
      <script> "cub_m_attack"                   { return Token::cub_m_attack; }
      <script> "cub_hp_drain"                   { return Token::cub_hp_drain; }
      <script> "cub_heal"                       { return Token::cub_heal; }
      <script> "cub_hp"                         { return Token::cub_hp; }
      <script> "cub_physical_attack"            { return Token::cub_physical_attack; }
      <script> "cub_physical_defence"           { return Token::cub_physical_defence; }
      <script> "cub_attack_speed"               { return Token::cub_attack_speed; }
      <script> "t_hp"                           { return Token::t_hp; }
      <script> "t_mp"                           { return Token::t_mp; }
      <script> "p_physical_attack"              { return Token::p_physical_attack; }
      <script> "p_physical_defence"             { return Token::p_physical_defence; }
      <script> "p_magical_defence"              { return Token::p_magical_defence; }
      <script> "p_hp_regen"                     { return Token::p_hp_regen; }
      <script> "p_mp_regen"                     { return Token::p_mp_regen; }
      <script> "p_speed"                        { return Token::p_speed; }
      <script> "p_create_item"                  { return Token::p_create_item; }
      <script> "p_attack_speed"                 { return Token::p_attack_speed; }
      <script> "p_magic_speed"                  { return Token::p_magic_speed; }
      <script> "p_remove_equip_penalty"         { return Token::p_remove_equip_penalty; }
      <script> "p_crystallize"                  { return Token::p_crystallize; }
      <script> "p_avoid"                        { return Token::p_avoid; }
      <script> "p_luck"                         { return Token::p_luck; }
      <script> "p_physical_attack_by_material"  { return Token::p_physical_attack_by_material; }
      <script> "p_physical_defence_by_material" { return Token::p_physical_defence_by_material; }
      <script> "p_attack_attribute"             { return Token::p_attack_attribute; }
      <script> "p_defence_attribute"            { return Token::p_defence_attribute; }
      <script> "p_block_act"                    { return Token::p_block_act; }
      <script> "p_block_move"                   { return Token::p_block_move; }
      <script> "p_block_controll"               { return Token::p_block_controll; }
      <script> "p_block_spell"                  { return Token::p_block_spell; }
      <script> "p_block_getdamage"              { return Token::p_block_getdamage; }
      <script> "p_max_hp"                       { return Token::p_max_hp; }
      <script> "p_max_mp"                       { return Token::p_max_mp; }
      <script> "p_hit"                          { return Token::p_hit; }
      <script> "p_magical_attack"               { return Token::p_magical_attack; }
      <script> "p_attack_range"                 { return Token::p_attack_range; }
      <script> "p_critical_rate"                { return Token::p_critical_rate; }
      <script> "p_critical_damage"              { return Token::p_critical_damage; }
      <script> "p_reuse_delay"                  { return Token::p_reuse_delay; }
      <script> "p_reduce_cancel"                { return Token::p_reduce_cancel; }
      <script> "p_attack_speed_by_weapon"       { return Token::p_attack_speed_by_weapon; }
      <script> "p_shield_defence_rate"          { return Token::p_shield_defence_rate; }
      <script> "p_hp_regen_by_move_mode"        { return Token::p_hp_regen_by_move_mode; }
      <script> "p_mp_regen_by_move_mode"        { return Token::p_mp_regen_by_move_mode; }
      <script> "p_avoid_by_move_mode"           { return Token::p_avoid_by_move_mode; }
      <script> "p_safe_fall_height"             { return Token::p_safe_fall_height; }
      <script> "p_breath"                       { return Token::p_breath; }
      <script> "p_damage_shield"                { return Token::p_damage_shield; }
      <script> "p_passive"                      { return Token::p_passive; }
      <script> "p_avoid_agro"                   { return Token::p_avoid_agro; }
      <script> "p_weight_limit"                 { return Token::p_weight_limit; }
      <script> "p_trade"                        { return Token::p_trade; }
      <script> "p_set_collected"                { return Token::p_set_collected; }
      <script> "p_cubic_mastery"                { return Token::p_cubic_mastery; }
      <script> "c_mp"                           { return Token::c_mp; }
      <script> "c_hp"                           { return Token::c_hp; }
      <script> "c_rest"                         { return Token::c_rest; }
      <script> "c_mp_by_level"                  { return Token::c_mp_by_level; }
      <script> "c_fake_death"                   { return Token::c_fake_death; }

      <script> "@" reference_name {
        value->SetNumber(Reference(g_logPrinter));
        return Token::SKILL_INT;
      }

      <script> "per" | "abs" | "diff"      { return Token::CHANGE_TYPE; }

      // Attribute words: there is no 8, and attr_none is 29.
      <script> "attr_none"             { value->SetNumber(kAttrNone); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_sword"            { value->SetNumber(kAttrSword); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_blunt"            { value->SetNumber(kAttrBlunt); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_dagger"           { value->SetNumber(kAttrDagger); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_pole"             { value->SetNumber(kAttrPole); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_fist"             { value->SetNumber(kAttrFist); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_bow"              { value->SetNumber(kAttrBow); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_etc"              { value->SetNumber(kAttrEtc); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_earth"            { value->SetNumber(kAttrEarth); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_water"            { value->SetNumber(kAttrWater); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_wind"             { value->SetNumber(kAttrWind); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_fire"             { value->SetNumber(kAttrFire); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_poison"           { value->SetNumber(kAttrPoison); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_holy"             { value->SetNumber(kAttrHoly); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_hold"             { value->SetNumber(kAttrHold); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_bleed"            { value->SetNumber(kAttrBleed); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_sleep"            { value->SetNumber(kAttrSleep); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_shock"            { value->SetNumber(kAttrShock); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_derangement"      { value->SetNumber(kAttrDerangement); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_unholy"           { value->SetNumber(kAttrUnholy); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_bug_weakness"     { value->SetNumber(kAttrBugWeakness); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_animal_weakness"  { value->SetNumber(kAttrAnimalWeakness); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_plant_weakness"   { value->SetNumber(kAttrPlantWeakness); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_beast_weakness"   { value->SetNumber(kAttrBeastWeakness); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_dragon_weakness"  { value->SetNumber(kAttrDragonWeakness); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_paralyze"         { value->SetNumber(kAttrParalyze); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_dual"             { value->SetNumber(kAttrDual); return Token::ATTRIBUTE_TYPE; }
      <script> "attr_dualfist"         { value->SetNumber(kAttrDualfist); return Token::ATTRIBUTE_TYPE; }

      <script> "all"                   { return Token::all; }

      <script> "self"                  { value->SetNumber(kTargetSelf); return Token::TARGET_TYPE_TYPE; }
      <script> "target"                { value->SetNumber(kTargetTarget); return Token::TARGET_TYPE_TYPE; }
      <script> "others"                { value->SetNumber(kTargetOthers); return Token::TARGET_TYPE_TYPE; }
      <script> "my_party"              { value->SetNumber(kTargetMyParty); return Token::TARGET_TYPE_TYPE; }
      <script> "enemy"                 { value->SetNumber(kTargetEnemy); return Token::TARGET_TYPE_TYPE; }
      <script> "enemy_only"            { value->SetNumber(kTargetEnemyOnly); return Token::TARGET_TYPE_TYPE; }
      <script> "real_enemy_only"       { value->SetNumber(kTargetRealEnemyOnly); return Token::TARGET_TYPE_TYPE; }
      <script> "item"                  { value->SetNumber(kTargetItem); return Token::TARGET_TYPE_TYPE; }
      <script> "summon"                { value->SetNumber(kTargetSummon); return Token::TARGET_TYPE_TYPE; }
      <script> "holything"             { value->SetNumber(kTargetHolything); return Token::TARGET_TYPE_TYPE; }
      <script> "my_pledge"             { value->SetNumber(kTargetMyPledge); return Token::TARGET_TYPE_TYPE; }
      <script> "door_treasure"         { value->SetNumber(kTargetDoorTreasure); return Token::TARGET_TYPE_TYPE; }
      <script> "pc_body"               { value->SetNumber(kTargetPcBody); return Token::TARGET_TYPE_TYPE; }
      <script> "npc_body"              { value->SetNumber(kTargetNpcBody); return Token::TARGET_TYPE_TYPE; }

      <script> "race_none"             { value->SetNumber(kRaceNone); return Token::RACE_TYPE_TYPE; }
      <script> "race_human"            { value->SetNumber(kRaceHuman); return Token::RACE_TYPE_TYPE; }
      <script> "race_elf"              { value->SetNumber(kRaceElf); return Token::RACE_TYPE_TYPE; }
      <script> "race_darkelf"          { value->SetNumber(kRaceDarkelf); return Token::RACE_TYPE_TYPE; }
      <script> "race_orc"              { value->SetNumber(kRaceOrc); return Token::RACE_TYPE_TYPE; }
      <script> "race_dwarf"            { value->SetNumber(kRaceDwarf); return Token::RACE_TYPE_TYPE; }
      <script> "race_humanoid"         { value->SetNumber(kRaceHumanoid); return Token::RACE_TYPE_TYPE; }
      <script> "race_animal"           { value->SetNumber(kRaceAnimal); return Token::RACE_TYPE_TYPE; }
      <script> "race_monster"          { value->SetNumber(kRaceMonster); return Token::RACE_TYPE_TYPE; }
      <script> "race_creature"         { value->SetNumber(kRaceCreature); return Token::RACE_TYPE_TYPE; }
      <script> "race_undead"           { value->SetNumber(kRaceUndead); return Token::RACE_TYPE_TYPE; }
      <script> "race_elemental"        { value->SetNumber(kRaceElemental); return Token::RACE_TYPE_TYPE; }
      <script> "race_devil"            { value->SetNumber(kRaceDevil); return Token::RACE_TYPE_TYPE; }
      <script> "race_dragon"           { value->SetNumber(kRaceDragon); return Token::RACE_TYPE_TYPE; }
      <script> "race_angel"            { value->SetNumber(kRaceAngel); return Token::RACE_TYPE_TYPE; }
      <script> "race_construct"        { value->SetNumber(kRaceConstruct); return Token::RACE_TYPE_TYPE; }

      <script> "single" | "party" | "range" | "point_blank" | "pet" | "fan" | "pledge" {
        return Token::AFFECT_SCOPE_TYPE;
      }
      <script> "sword" | "blunt" | "dagger" | "pole" | "fist" | "bow" | "dual" | "dualfist" {
        return Token::WEAPON_ATTACK_TYPE;
      }
      <script> "armor_none" | "armor_heavy" | "armor_light" | "armor_magic" {
        return Token::ARMOR_TYPE;
      }
      <script> "real_enemy" | "undead_real_enemy" | "unreal_enemy" | "friend" | "not_friend"
             | "not_real_enemy" {
        return Token::AFFECT_OBJECT_TYPE;
      }

      <script> "<>"  { return Token::OP_NEQ; }
      <script> ">"   { return Token::OP_G; }
      <script> ">="  { return Token::OP_GEQ; }
      <script> equals  { return Token::OP_EQ; }

      // Integers beyond the 32-bit range are clamped to its nearest limit.
      <script> "-"? digits  { value->SetNumber(Integer()); return Token::SKILL_INT; }
      <script> "$" digits   { value->SetNumber(Integer(1)); return Token::SKILL_INT; }
      // A decimal with two leading minus signs converts to 0.
      <script> "-"{0,2} digits "." [0-9]* {
        value->SetDecimal(Decimal());
        return Token::SKILL_DOUBLE;
      }

      <script> "{"  { return Token::LBRACE; }
      <script> "}"  { return Token::RBRACE; }
      <script> ";"  { return Token::SEMICOLON; }
      // "&" is a token no rule accepts.
      <script> "&"  { return Token::YYUNDEF; }

      <script> bracketed_flat_line {
        value->SetText(KeepText(1, 1));
        return Token::SKILL_STRING;
      }
      <script> bracketed_flat {
        CountNewlines();
        value->SetText(KeepText(1, 1));
        return Token::SKILL_STRING;
      }
      // A word is written as the name of a reference is.
      <script> reference_name  { value->SetText(KeepText()); return Token::SKILL_WORD; }

      !use:script_blanks_and_newlines;
      <script> [^] {
        g_logPrinter.PrintLog(u"[LEXER_ERROR] Invalid char[%c]", static_cast<int>(TokenUnit(0)));
        continue;
      }
      <script> $        { return Token::YYEOF; }
    */
  }
}
