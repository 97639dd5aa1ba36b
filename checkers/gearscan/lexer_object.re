#include "lexer_object.h"

#include "frame/log_printer.h"

/*!include:re2c "frame/scanner.re" */

namespace {

CLogPrinter g_logPrinter;

using Token = gearscan::CObjectGrammar::token;

// How many units of a decimal's text an integer takes: an optional "-", then "0" alone or a
// digit 1 to 9 with the digits after it.
size_t IntegerLength(const char16_t* text) {
  size_t length = text[0] == u'-' ? 1 : 0;
  if (text[length] == u'0') return length + 1;
  while (text[length] >= u'0' && text[length] <= u'9') ++length;
  return length;
}

}  // namespace

int CLexerForObject::PeekNext() {
  if (scan.cursor == scan.limit && Fill() != 0) return -1;
  return *scan.cursor;
}

// A decimal needs one more unit after it that is not a point. Without one, a decimal that ends
// in a digit after its point stays a decimal; one that ends with its point is not a decimal at
// all: its integer part is the token and the point is read again.
CLexerForObject::TokenKind CLexerForObject::DecimalBeforePoint(TokenValue* value) {
  size_t length = TokenLength();
  if (TokenUnit(length - 1) != u'.') {
    value->SetDecimal(Decimal());
    return Token::DOUBLE;
  }
  scan.cursor = scan.token + IntegerLength(TokenBegin());
  value->SetNumber(Integer());
  return Token::INT;
}

CLexerForObject::TokenKind CLexerForObject::Lex(TokenValue* value) {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      digits = "0" | [1-9] [0-9]*;
      decimal = "-"? [0-9]+ "." [0-9]* ([eE] [+-]? [0-9]+)?;

      "item_begin"                 { return Token::ITEM_BEGIN; }
      "item_end"                   { return Token::ITEM_END; }

      'weapon'                     { value->SetNumber(kClassWeapon); return Token::CLASS; }
      'accessary'                  { value->SetNumber(kClassAccessary); return Token::CLASS; }
      'armor'                      { value->SetNumber(kClassArmor); return Token::CLASS; }
      'asset'                      { value->SetNumber(kClassAsset); return Token::CLASS; }
      'etcitem'                    { value->SetNumber(kClassEtcitem); return Token::CLASS; }
      'questitem'                  { value->SetNumber(kClassQuestitem); return Token::CLASS; }

      'item_id'                    { value->SetNumber(kFieldItemId); return Token::ID; }
      'name'                       { value->SetNumber(kFieldName); return Token::ID; }
      'name_id'                    { value->SetNumber(kFieldNameId); return Token::ID; }
      'description_id'             { value->SetNumber(kFieldDescriptionId); return Token::ID; }
      'html'                       { value->SetNumber(kFieldHtml); return Token::ID; }
      'armor_type'                 { value->SetNumber(kFieldArmorType); return Token::ID; }
      'item_type'                  { value->SetNumber(kFieldItemType); return Token::ID; }
      'slot_bit_type'              { value->SetNumber(kFieldSlotBitType); return Token::ID; }
      'blessed'                    { value->SetNumber(kFieldBlessed); return Token::ID; }
      'weight'                     { value->SetNumber(kFieldWeight); return Token::ID; }
      'consume_type'               { value->SetNumber(kFieldConsumeType); return Token::ID; }
      'initial_count'              { value->SetNumber(kFieldInitialCount); return Token::ID; }
      'maximum_count'              { value->SetNumber(kFieldMaximumCount); return Token::ID; }
      'soulshot_count'             { value->SetNumber(kFieldSoulshotCount); return Token::ID; }
      'spiritshot_count'           { value->SetNumber(kFieldSpiritshotCount); return Token::ID; }
      'is_stacked'                 { value->SetNumber(kFieldIsStacked); return Token::ID; }
      'size'                       { value->SetNumber(kFieldSize); return Token::ID; }
      'stack_count'                { value->SetNumber(kFieldStackCount); return Token::ID; }
      'price'                      { value->SetNumber(kFieldPrice); return Token::ID; }
      'default_price'              { value->SetNumber(kFieldDefaultPrice); return Token::ID; }
      'immediate_effect'           { value->SetNumber(kFieldImmediateEffect); return Token::ID; }
      'item_skill'                 { value->SetNumber(kFieldItemSkill); return Token::ID; }
      'material_type'              { value->SetNumber(kFieldMaterialType); return Token::ID; }
      'crystal_type'               { value->SetNumber(kFieldCrystalType); return Token::ID; }
      'crystal_count'              { value->SetNumber(kFieldCrystalCount); return Token::ID; }
      'is_consumed'                { value->SetNumber(kFieldIsConsumed); return Token::ID; }
      'consume_time'               { value->SetNumber(kFieldConsumeTime); return Token::ID; }
      'is_trade'                   { value->SetNumber(kFieldIsTrade); return Token::ID; }
      'is_drop'                    { value->SetNumber(kFieldIsDrop); return Token::ID; }
      'is_destruct'                { value->SetNumber(kFieldIsDestruct); return Token::ID; }
      'graphic'                    { value->SetNumber(kFieldGraphic); return Token::ID; }
      'physical_damage'            { value->SetNumber(kFieldPhysicalDamage); return Token::ID; }
      'random_damage'              { value->SetNumber(kFieldRandomDamage); return Token::ID; }
      'weapon_type'                { value->SetNumber(kFieldWeaponType); return Token::ID; }
      'can_penetrate'              { value->SetNumber(kFieldCanPenetrate); return Token::ID; }
      'critical'                   { value->SetNumber(kFieldCritical); return Token::ID; }
      'attack_range'               { value->SetNumber(kFieldAttackRange); return Token::ID; }
      'effective_range'            { value->SetNumber(kFieldEffectiveRange); return Token::ID; }
      'damage_range'               { value->SetNumber(kFieldDamageRange); return Token::ID; }
      'attack_speed'               { value->SetNumber(kFieldAttackSpeed); return Token::ID; }
      'reuse_delay'                { value->SetNumber(kFieldReuseDelay); return Token::ID; }
      'mp_consume'                 { value->SetNumber(kFieldMpConsume); return Token::ID; }
      'magical_damage'             { value->SetNumber(kFieldMagicalDamage); return Token::ID; }
      'durability'                 { value->SetNumber(kFieldDurability); return Token::ID; }
      'damaged'                    { value->SetNumber(kFieldDamaged); return Token::ID; }
      'physical_defense'           { value->SetNumber(kFieldPhysicalDefense); return Token::ID; }
      'magical_defense'            { value->SetNumber(kFieldMagicalDefense); return Token::ID; }
      'enchanted'                  { value->SetNumber(kFieldEnchanted); return Token::ID; }

      'category'                   { return Token::ITEM_CATEGORY_ID; }
      'default_action'             { return Token::DEFAULT_ACTION; }

      'action_none'                { value->SetNumber(kActionNone); return Token::INT; }
      'action_skill_reduce'        { value->SetNumber(kActionSkillReduce); return Token::INT; }
      'action_equip'               { value->SetNumber(kActionEquip); return Token::INT; }
      'action_soulshot'            { value->SetNumber(kActionSoulshot); return Token::INT; }
      'action_spiritshot'          { value->SetNumber(kActionSpiritshot); return Token::INT; }
      'action_skill_maintain'      { value->SetNumber(kActionSkillMaintain); return Token::INT; }
      'action_map_open'            { value->SetNumber(kActionMapOpen); return Token::INT; }

      "hit_modify"                 { value->SetNumber(kFieldHitModify); return Token::ID; }
      "avoid_modify"               { value->SetNumber(kFieldAvoidModify); return Token::ID; }
      "shield_defense_rate"        { value->SetNumber(kFieldShieldDefenseRate); return Token::ID; }
      "shield_defense"             { value->SetNumber(kFieldShieldDefense); return Token::ID; }
      "etcitem_type"               { value->SetNumber(kFieldEtcitemType); return Token::ID; }
      "dual_fhit_rate"             { value->SetNumber(kFieldDualFhitRate); return Token::ID; }
      "mp_bonus"                   { value->SetNumber(kFieldMpBonus); return Token::ID; }
      "critical_attack_skill"      { value->SetNumber(kFieldCriticalAttackSkill); return Token::ID; }
      "equip_pet"                  { value->SetNumber(kFieldEquipPet); return Token::ID; }

      "set_begin"                  { return Token::SET_BEGIN; }
      "set_end"                    { return Token::SET_END; }

      "slot_underwear"             { return Token::SETITEM_SLOT_UNDERWEAR; }
      "slot_rear"                  { return Token::SETITEM_SLOT_REAR; }
      "slot_lear"                  { return Token::SETITEM_SLOT_LEAR; }
      "slot_neck"                  { return Token::SETITEM_SLOT_NECK; }
      "slot_rfinger"               { return Token::SETITEM_SLOT_RFINGER; }
      "slot_lfinger"               { return Token::SETITEM_SLOT_LFINGER; }
      "slot_head"                  { return Token::SETITEM_SLOT_HEAD; }
      "slot_rhand"                 { return Token::SETITEM_SLOT_RHAND; }
      "slot_lhand"                 { return Token::SETITEM_SLOT_LHAND; }
      "slot_gloves"                { return Token::SETITEM_SLOT_GLOVES; }
      "slot_chest"                 { return Token::SETITEM_SLOT_CHEST; }
      "slot_legs"                  { return Token::SETITEM_SLOT_LEGS; }
      "slot_feet"                  { return Token::SETITEM_SLOT_FEET; }
      "slot_back"                  { return Token::SETITEM_SLOT_BACK; }
      "slot_rlhand"                { return Token::SETITEM_SLOT_RLHAND; }
      "slot_additional"            { return Token::SETITEM_ADDITIONAL; }
      "set_skill"                  { return Token::SETITEM_SET_SKILL; }
      "p_def_inc"                  { return Token::SETITEM_P_DEF_INC; }
      "m_def_inc"                  { return Token::SETITEM_M_DEF_INC; }
      "hp_inc"                     { return Token::SETITEM_HP_INC; }
      "mp_inc"                     { return Token::SETITEM_MP_INC; }
      "move_speed_inc"             { return Token::SETITEM_MOVE_SPEED_INC; }
      "breath_inc"                 { return Token::SETITEM_BREATHE_INC; }
      "magic_resist_inc"           { return Token::SETITEM_MR_INC; }
      "casting_speed_inc"          { return Token::SETITEM_CAST_SPEED_INC; }

      // An integer beyond the 32-bit range is clamped to the nearest limit, as wcstol reads it.
      "-"? digits                  { value->SetNumber(Integer()); return Token::INT; }
      "$" digits                   { value->SetNumber(Integer(1)); return Token::INT; }
      decimal {
        int next = PeekNext();
        if (next == u'.' || next < 0) return DecimalBeforePoint(value);
        value->SetDecimal(Decimal());
        return Token::DOUBLE;
      }

      "{"                          { return Token::LBRACE; }
      "}"                          { return Token::RBRACE; }
      ";"                          { return Token::SEMICOLON; }
      equals                       { return Token::EQUALS; }
      // Tokens no rule accepts: ",", "~" and a bracket that closes no string.
      [,[\]~]                      { return Token::YYUNDEF; }
      bracketed_line {
        value->SetText(KeepText(1, 1));
        return Token::STRING;
      }
      bracketed {
        CountNewlines();
        value->SetText(KeepText(1, 1));
        return Token::STRING;
      }
      // A word is written as the name of a reference is.
      reference_name               { value->SetText(KeepText()); return Token::WORD; }
      "@" reference_name           { value->SetNumber(Reference(g_logPrinter)); return Token::INT; }

      line_comment                 { continue; }
      !use:blanks_and_newlines;
      [^] {
        g_logPrinter.PrintLog(u"[LEXER_ERROR] Invalid char = %s", TokenText().c_str());
        continue;
      }
      $                            { return Token::YYEOF; }
    */
  }
}
