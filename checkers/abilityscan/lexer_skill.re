#include "lexer_skill.h"

#include "checkers/frame/log_printer.h"
#include "checkers/frame/token_values.h"
#include "foundation/name_table.h"

/*!include:re2c "checkers/frame/scanner.re" */

namespace {

int g_skipBom = 1;
CLogPrinter g_logPrinter;

using Grammar = abilityscan::CSkillGrammar;

/*!conditions:re2c*/

}  // namespace

CLexerForSkill::CLexerForSkill() : CLegacyLexerFrame(g_skipBom) {}

void CLexerForSkill::BeginScript() { Begin(yycscript); }

Grammar::symbol_type CLexerForSkill::Lex() {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      identifier = [A-Za-z_] [A-Za-z0-9_]*;
      digits = "0" | [1-9] [0-9]*;

      // Block comments nest; the script condition comes back when the outermost one closes.
      <comment> "/*"  { ++commentDepth; continue; }
      <comment> "*/"  {
        if (--commentDepth == 0) Begin(yycscript);
        continue;
      }
      <comment> "\n"  { ++lineNumber; continue; }
      <comment> [^]   { continue; }
      // A comment still open at the end of the script takes the rest of it.
      <comment> $     { return Grammar::make_YYEOF(); }

      // A line comment ends at its newline, which the newline rule counts, or at the end of
      // the script.
      <script> "//" [^\n]*  { continue; }
      <script> "/*"         { commentDepth = 1; Begin(yyccomment); continue; }

      <script> "skill_begin"                    { return Grammar::make_skill_begin(); }
      <script> "skill_name"                     { return Grammar::make_skill_name(); }
      <script> "is_magic"                       { return Grammar::make_is_magic(); }
      <script> "magic_level"                    { return Grammar::make_magic_level(); }
      <script> "skill_id"                       { return Grammar::make_skill_id(); }
      <script> "level"                          { return Grammar::make_level(); }
      <script> "operate_type"                   { return Grammar::make_operate_type(); }
      <script> "mp_consume1"                    { return Grammar::make_mp_consume1(); }
      <script> "mp_consume2"                    { return Grammar::make_mp_consume2(); }
      <script> "hp_consume"                     { return Grammar::make_hp_consume(); }
      <script> "item_consume"                   { return Grammar::make_item_consume(); }
      <script> "cast_range"                     { return Grammar::make_cast_range(); }
      <script> "effective_range"                { return Grammar::make_effective_range(); }
      <script> "skill_hit_time"                 { return Grammar::make_skill_hit_time(); }
      <script> "skill_cool_time"                { return Grammar::make_skill_cool_time(); }
      <script> "skill_hit_cancel_time"          { return Grammar::make_skill_hit_cancel_time(); }
      <script> "reuse_delay"                    { return Grammar::make_reuse_delay(); }
      <script> "unavailable_cond"               { return Grammar::make_unavailable_cond(); }
      <script> "operate_cond"                   { return Grammar::make_operate_cond(); }
      <script> "activate_rate"                  { return Grammar::make_activate_rate(); }
      <script> "lv_bonus_rate"                  { return Grammar::make_lv_bonus_rate(); }
      <script> "basic_property"                 { return Grammar::make_basic_property(); }
      <script> "effect"                         { return Grammar::make_effect(); }
      <script> "abnormal_time"                  { return Grammar::make_abnormal_time(); }
      <script> "abnormal_lv"                    { return Grammar::make_abnormal_lv(); }
      <script> "abnormal_type"                  { return Grammar::make_abnormal_type(); }
      <script> "effect_point"                   { return Grammar::make_effect_point(); }
      <script> "target_type"                    { return Grammar::make_target_type(); }
      <script> "affect_scope"                   { return Grammar::make_affect_scope(); }
      <script> "affect_range"                   { return Grammar::make_affect_range(); }
      <script> "fan_range"                      { return Grammar::make_fan_range(); }
      <script> "affect_object"                  { return Grammar::make_affect_object(); }
      <script> "next_action"                    { return Grammar::make_next_action(); }
      <script> "skill_end"                      { return Grammar::make_skill_end(); }
      <script> "category"                       { return Grammar::make_skill_category_id(); }
      <script> "attribute"                      { return Grammar::make_skill_attribute(); }
      <script> "abnormal_visual_effect"         { return Grammar::make_abnormal_visual_effect(); }
      <script> "equip_weapon"                   { return Grammar::make_equip_weapon(); }
      <script> "target_item_crystal_type"       { return Grammar::make_target_item_crystal_type(); }
      <script> "target_race"                    { return Grammar::make_target_race(); }
      <script> "equip_shield"                   { return Grammar::make_equip_shield(); }
      <script> "possess_holything"              { return Grammar::make_possess_holything(); }
      <script> "build_camp"                     { return Grammar::make_build_camp(); }
      <script> "remain_hp_per"                  { return Grammar::make_remain_hp_per(); }
      <script> "target_my_party"                { return Grammar::make_target_my_party(); }
      <script> "target_my_pledge"               { return Grammar::make_target_my_pledge(); }
      <script> "consume_body"                   { return Grammar::make_consume_body(); }
      <script> "energy_saved"                   { return Grammar::make_energy_saved(); }
      <script> "can_summon"                     { return Grammar::make_can_summon(); }
      <script> "can_summon_pet"                 { return Grammar::make_can_summon_pet(); }
      <script> "i_dispel_by_name"               { return Grammar::make_i_dispel_by_name(); }
      <script> "i_dispel_by_slot"               { return Grammar::make_i_dispel_by_slot(); }
      <script> "i_p_attack"                     { return Grammar::make_i_p_attack(); }
      <script> "i_p_attack_over_hit"            { return Grammar::make_i_p_attack_over_hit(); }
      <script> "i_fatal_blow"                   { return Grammar::make_i_fatal_blow(); }
      <script> "i_heal"                         { return Grammar::make_i_heal(); }
      <script> "i_hp_drain"                     { return Grammar::make_i_hp_drain(); }
      <script> "i_m_attack"                     { return Grammar::make_i_m_attack(); }
      <script> "i_escape"                       { return Grammar::make_i_escape(); }
      <script> "i_hp"                           { return Grammar::make_i_hp(); }
      <script> "i_mp"                           { return Grammar::make_i_mp(); }
      <script> "i_inform"                       { return Grammar::make_i_inform(); }
      <script> "i_resurrection"                 { return Grammar::make_i_resurrection(); }
      <script> "i_summon"                       { return Grammar::make_i_summon(); }
      <script> "i_dispel_by_category"           { return Grammar::make_i_dispel_by_category(); }
      <script> "i_enchant_armor"                { return Grammar::make_i_enchant_armor(); }
      <script> "i_enchant_weapon"               { return Grammar::make_i_enchant_weapon(); }
      <script> "i_hp_per_max"                   { return Grammar::make_i_hp_per_max(); }
      <script> "i_mp_by_level"                  { return Grammar::make_i_mp_by_level(); }
      <script> "i_add_hate"                     { return Grammar::make_i_add_hate(); }
      <script> "i_holything_possess"            { return Grammar::make_i_holything_possess(); }
      <script> "i_install_camp"                 { return Grammar::make_i_install_camp(); }
      <script> "i_unlock"                       { return Grammar::make_i_unlock(); }
      <script> "i_delete_hate"                  { return Grammar::make_i_delete_hate(); }
      <script> "i_randomize_hate"               { return Grammar::make_i_randomize_hate(); }
      <script> "i_focus_energy"                 { return Grammar::make_i_focus_energy(); }
      <script> "i_energy_attack"                { return Grammar::make_i_energy_attack(); }
      <script> "i_soul_shot"                    { return Grammar::make_i_soul_shot(); }
      <script> "i_spirit_shot"                  { return Grammar::make_i_spirit_shot(); }
      <script> "i_confuse"                      { return Grammar::make_i_confuse(); }
      <script> "i_run_away"                     { return Grammar::make_i_run_away(); }
      <script> "i_consume_body"                 { return Grammar::make_i_consume_body(); }
      <script> "i_hp_by_level_self"             { return Grammar::make_i_hp_by_level_self(); }
      <script> "i_mp_by_level_self"             { return Grammar::make_i_mp_by_level_self(); }
      <script> "i_spoil"                        { return Grammar::make_i_spoil(); }
      <script> "i_sweeper"                      { return Grammar::make_i_sweeper(); }
      <script> "i_backstab"                     { return Grammar::make_i_backstab(); }
      <script> "i_distrust"                     { return Grammar::make_i_distrust(); }
      <script> "i_delete_hate_of_me"            { return Grammar::make_i_delete_hate_of_me(); }
      <script> "i_death_link"                   { return Grammar::make_i_death_link(); }
      <script> "i_dispel_all"                   { return Grammar::make_i_dispel_all(); }
      <script> "i_summon_pet"                   { return Grammar::make_i_summon_pet(); }
      <script> "i_food_for_pet"                 { return Grammar::make_i_food_for_pet(); }
      <script> "i_summon_dd_cubic"              { return Grammar::make_i_summon_dd_cubic(); }
      <script> "i_summon_drain_cubic"           { return Grammar::make_i_summon_drain_cubic(); }
      <script> "i_summon_heal_cubic"            { return Grammar::make_i_summon_heal_cubic(); }
      <script> "i_summon_poison_cubic"          { return Grammar::make_i_summon_poison_cubic(); }
      <script> "i_summon_debuff_cubic"          { return Grammar::make_i_summon_debuf_cubic(); }
      <script> "cub_m_attack"                   { return Grammar::make_cub_m_attack(); }
      <script> "cub_hp_drain"                   { return Grammar::make_cub_hp_drain(); }
      <script> "cub_heal"                       { return Grammar::make_cub_heal(); }
      <script> "cub_hp"                         { return Grammar::make_cub_hp(); }
      <script> "cub_physical_attack"            { return Grammar::make_cub_physical_attack(); }
      <script> "cub_physical_defence"           { return Grammar::make_cub_physical_defence(); }
      <script> "cub_attack_speed"               { return Grammar::make_cub_attack_speed(); }
      <script> "t_hp"                           { return Grammar::make_t_hp(); }
      <script> "t_mp"                           { return Grammar::make_t_mp(); }
      <script> "p_physical_attack"              { return Grammar::make_p_physical_attack(); }
      <script> "p_physical_defence"             { return Grammar::make_p_physical_defence(); }
      <script> "p_magical_defence"              { return Grammar::make_p_magical_defence(); }
      <script> "p_hp_regen"                     { return Grammar::make_p_hp_regen(); }
      <script> "p_mp_regen"                     { return Grammar::make_p_mp_regen(); }
      <script> "p_speed"                        { return Grammar::make_p_speed(); }
      <script> "p_create_item"                  { return Grammar::make_p_create_item(); }
      <script> "p_attack_speed"                 { return Grammar::make_p_attack_speed(); }
      <script> "p_magic_speed"                  { return Grammar::make_p_magic_speed(); }
      <script> "p_remove_equip_penalty"         { return Grammar::make_p_remove_equip_penalty(); }
      <script> "p_crystallize"                  { return Grammar::make_p_crystallize(); }
      <script> "p_avoid"                        { return Grammar::make_p_avoid(); }
      <script> "p_luck"                         { return Grammar::make_p_luck(); }
      <script> "p_physical_attack_by_material"  { return Grammar::make_p_physical_attack_by_material(); }
      <script> "p_physical_defence_by_material" { return Grammar::make_p_physical_defence_by_material(); }
      <script> "p_attack_attribute"             { return Grammar::make_p_attack_attribute(); }
      <script> "p_defence_attribute"            { return Grammar::make_p_defence_attribute(); }
      <script> "p_block_act"                    { return Grammar::make_p_block_act(); }
      <script> "p_block_move"                   { return Grammar::make_p_block_move(); }
      <script> "p_block_controll"               { return Grammar::make_p_block_controll(); }
      <script> "p_block_spell"                  { return Grammar::make_p_block_spell(); }
      <script> "p_block_getdamage"              { return Grammar::make_p_block_getdamage(); }
      <script> "p_max_hp"                       { return Grammar::make_p_max_hp(); }
      <script> "p_max_mp"                       { return Grammar::make_p_max_mp(); }
      <script> "p_hit"                          { return Grammar::make_p_hit(); }
      <script> "p_magical_attack"               { return Grammar::make_p_magical_attack(); }
      <script> "p_attack_range"                 { return Grammar::make_p_attack_range(); }
      <script> "p_critical_rate"                { return Grammar::make_p_critical_rate(); }
      <script> "p_critical_damage"              { return Grammar::make_p_critical_damage(); }
      <script> "p_reuse_delay"                  { return Grammar::make_p_reuse_delay(); }
      <script> "p_reduce_cancel"                { return Grammar::make_p_reduce_cancel(); }
      <script> "p_attack_speed_by_weapon"       { return Grammar::make_p_attack_speed_by_weapon(); }
      <script> "p_shield_defence_rate"          { return Grammar::make_p_shield_defence_rate(); }
      <script> "p_hp_regen_by_move_mode"        { return Grammar::make_p_hp_regen_by_move_mode(); }
      <script> "p_mp_regen_by_move_mode"        { return Grammar::make_p_mp_regen_by_move_mode(); }
      <script> "p_avoid_by_move_mode"           { return Grammar::make_p_avoid_by_move_mode(); }
      <script> "p_safe_fall_height"             { return Grammar::make_p_safe_fall_height(); }
      <script> "p_breath"                       { return Grammar::make_p_breath(); }
      <script> "p_damage_shield"                { return Grammar::make_p_damage_shield(); }
      <script> "p_passive"                      { return Grammar::make_p_passive(); }
      <script> "p_avoid_agro"                   { return Grammar::make_p_avoid_agro(); }
      <script> "p_weight_limit"                 { return Grammar::make_p_weight_limit(); }
      <script> "p_trade"                        { return Grammar::make_p_trade(); }
      <script> "p_set_collected"                { return Grammar::make_p_set_collected(); }
      <script> "p_cubic_mastery"                { return Grammar::make_p_cubic_mastery(); }
      <script> "c_mp"                           { return Grammar::make_c_mp(); }
      <script> "c_hp"                           { return Grammar::make_c_hp(); }
      <script> "c_rest"                         { return Grammar::make_c_rest(); }
      <script> "c_mp_by_level"                  { return Grammar::make_c_mp_by_level(); }
      <script> "c_fake_death"                   { return Grammar::make_c_fake_death(); }

      <script> "@" identifier {
        int number = g_precompiledHeader.Find(TokenText(1));
        if (number == -1)
          g_logPrinter.PrintLog(0, u"Undefined word[%s] in precompiled header", TokenText().c_str());
        return Grammar::make_SKILL_INT(number);
      }

      <script> "per" | "abs" | "diff"      { return Grammar::make_CHANGE_TYPE(); }

      // Attribute words: there is no 8, and attr_none is 29.
      <script> "attr_none"             { return Grammar::make_ATTRIBUTE_TYPE(29); }
      <script> "attr_sword"            { return Grammar::make_ATTRIBUTE_TYPE(1); }
      <script> "attr_blunt"            { return Grammar::make_ATTRIBUTE_TYPE(2); }
      <script> "attr_dagger"           { return Grammar::make_ATTRIBUTE_TYPE(3); }
      <script> "attr_pole"             { return Grammar::make_ATTRIBUTE_TYPE(4); }
      <script> "attr_fist"             { return Grammar::make_ATTRIBUTE_TYPE(5); }
      <script> "attr_bow"              { return Grammar::make_ATTRIBUTE_TYPE(6); }
      <script> "attr_etc"              { return Grammar::make_ATTRIBUTE_TYPE(7); }
      <script> "attr_earth"            { return Grammar::make_ATTRIBUTE_TYPE(9); }
      <script> "attr_water"            { return Grammar::make_ATTRIBUTE_TYPE(10); }
      <script> "attr_wind"             { return Grammar::make_ATTRIBUTE_TYPE(11); }
      <script> "attr_fire"             { return Grammar::make_ATTRIBUTE_TYPE(12); }
      <script> "attr_poison"           { return Grammar::make_ATTRIBUTE_TYPE(13); }
      <script> "attr_holy"             { return Grammar::make_ATTRIBUTE_TYPE(14); }
      <script> "attr_hold"             { return Grammar::make_ATTRIBUTE_TYPE(15); }
      <script> "attr_bleed"            { return Grammar::make_ATTRIBUTE_TYPE(16); }
      <script> "attr_sleep"            { return Grammar::make_ATTRIBUTE_TYPE(17); }
      <script> "attr_shock"            { return Grammar::make_ATTRIBUTE_TYPE(18); }
      <script> "attr_derangement"      { return Grammar::make_ATTRIBUTE_TYPE(19); }
      <script> "attr_unholy"           { return Grammar::make_ATTRIBUTE_TYPE(20); }
      <script> "attr_bug_weakness"     { return Grammar::make_ATTRIBUTE_TYPE(21); }
      <script> "attr_animal_weakness"  { return Grammar::make_ATTRIBUTE_TYPE(22); }
      <script> "attr_plant_weakness"   { return Grammar::make_ATTRIBUTE_TYPE(23); }
      <script> "attr_beast_weakness"   { return Grammar::make_ATTRIBUTE_TYPE(24); }
      <script> "attr_dragon_weakness"  { return Grammar::make_ATTRIBUTE_TYPE(25); }
      <script> "attr_paralyze"         { return Grammar::make_ATTRIBUTE_TYPE(26); }
      <script> "attr_dual"             { return Grammar::make_ATTRIBUTE_TYPE(27); }
      <script> "attr_dualfist"         { return Grammar::make_ATTRIBUTE_TYPE(28); }

      <script> "all"                   { return Grammar::make_all(); }

      <script> "self"                  { return Grammar::make_TARGET_TYPE_TYPE(0); }
      <script> "target"                { return Grammar::make_TARGET_TYPE_TYPE(1); }
      <script> "others"                { return Grammar::make_TARGET_TYPE_TYPE(2); }
      <script> "my_party"              { return Grammar::make_TARGET_TYPE_TYPE(3); }
      <script> "enemy"                 { return Grammar::make_TARGET_TYPE_TYPE(4); }
      <script> "enemy_only"            { return Grammar::make_TARGET_TYPE_TYPE(5); }
      <script> "real_enemy_only"       { return Grammar::make_TARGET_TYPE_TYPE(6); }
      <script> "item"                  { return Grammar::make_TARGET_TYPE_TYPE(7); }
      <script> "summon"                { return Grammar::make_TARGET_TYPE_TYPE(8); }
      <script> "holything"             { return Grammar::make_TARGET_TYPE_TYPE(9); }
      <script> "my_pledge"             { return Grammar::make_TARGET_TYPE_TYPE(10); }
      <script> "door_treasure"         { return Grammar::make_TARGET_TYPE_TYPE(11); }
      <script> "pc_body"               { return Grammar::make_TARGET_TYPE_TYPE(12); }
      <script> "npc_body"              { return Grammar::make_TARGET_TYPE_TYPE(13); }

      <script> "race_none"             { return Grammar::make_RACE_TYPE_TYPE(-1); }
      <script> "race_human"            { return Grammar::make_RACE_TYPE_TYPE(0); }
      <script> "race_elf"              { return Grammar::make_RACE_TYPE_TYPE(1); }
      <script> "race_darkelf"          { return Grammar::make_RACE_TYPE_TYPE(2); }
      <script> "race_orc"              { return Grammar::make_RACE_TYPE_TYPE(3); }
      <script> "race_dwarf"            { return Grammar::make_RACE_TYPE_TYPE(4); }
      <script> "race_humanoid"         { return Grammar::make_RACE_TYPE_TYPE(5); }
      <script> "race_animal"           { return Grammar::make_RACE_TYPE_TYPE(6); }
      <script> "race_monster"          { return Grammar::make_RACE_TYPE_TYPE(7); }
      <script> "race_creature"         { return Grammar::make_RACE_TYPE_TYPE(8); }
      <script> "race_undead"           { return Grammar::make_RACE_TYPE_TYPE(9); }
      <script> "race_elemental"        { return Grammar::make_RACE_TYPE_TYPE(10); }
      <script> "race_devil"            { return Grammar::make_RACE_TYPE_TYPE(11); }
      <script> "race_dragon"           { return Grammar::make_RACE_TYPE_TYPE(12); }
      <script> "race_angel"            { return Grammar::make_RACE_TYPE_TYPE(13); }
      <script> "race_construct"        { return Grammar::make_RACE_TYPE_TYPE(14); }

      <script> "single" | "party" | "range" | "point_blank" | "pet" | "fan" | "pledge" {
        return Grammar::make_AFFECT_SCOPE_TYPE();
      }
      <script> "sword" | "blunt" | "dagger" | "pole" | "fist" | "bow" | "dual" | "dualfist" {
        return Grammar::make_WEAPON_ATTACK_TYPE();
      }
      <script> "armor_none" | "armor_heavy" | "armor_light" | "armor_magic" {
        return Grammar::make_ARMOR_TYPE();
      }
      <script> "real_enemy" | "undead_real_enemy" | "unreal_enemy" | "friend" | "not_friend"
             | "not_real_enemy" {
        return Grammar::make_AFFECT_OBJECT_TYPE();
      }

      <script> "<>"  { return Grammar::make_OP_NEQ(); }
      <script> ">"   { return Grammar::make_OP_G(); }
      <script> ">="  { return Grammar::make_OP_GEQ(); }
      <script> "="   { return Grammar::make_OP_EQ(); }

      // Integers beyond the 32-bit range are clamped to its nearest limit.
      <script> "-"? digits  { return Grammar::make_SKILL_INT(TextToLong(TokenBegin(), TokenLength())); }
      <script> "$" digits   { return Grammar::make_SKILL_INT(TextToLong(TokenBegin() + 1, TokenLength() - 1)); }
      // A decimal with two leading minus signs converts to 0.
      <script> "-"{0,2} digits "." [0-9]* {
        return Grammar::make_SKILL_DOUBLE(TextToDouble(TokenBegin(), TokenLength()));
      }

      // "&" is a token no rule accepts.
      <script> [&;{}]  { return Grammar::symbol_type(TokenUnit(0)); }

      <script> "[" [^[\]]* "]" {
        CountNewlines();
        return Grammar::make_SKILL_STRING(ScriptText(1, 1));
      }
      <script> identifier  { return Grammar::make_SKILL_WORD(ScriptText()); }

      // Blanks are skipped; a run of them goes in one match.
      <script> [ \t\r]+ { continue; }
      <script> "\n"     { ++lineNumber; continue; }
      <script> [^] {
        g_logPrinter.PrintLog(0, u"[LEXER_ERROR] Invalid char[%c]", static_cast<int>(TokenUnit(0)));
        continue;
      }
      <script> $        { return Grammar::make_YYEOF(); }
    */
  }
}
