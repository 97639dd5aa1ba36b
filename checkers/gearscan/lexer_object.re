#include "lexer_object.h"

#include "checkers/frame/log_printer.h"

/*!include:re2c "checkers/frame/scanner.re" */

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
int CLexerForObject::DecimalBeforePoint(TokenValue* value) {
  size_t length = TokenLength();
  if (TokenUnit(length - 1) != u'.') {
    value->decimal = Decimal();
    return Token::DOUBLE;
  }
  scan.cursor = scan.token + IntegerLength(TokenBegin());
  value->number = Integer();
  return Token::INT;
}

int CLexerForObject::Lex(TokenValue* value) {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      digits = "0" | [1-9] [0-9]*;
      decimal = "-"? [0-9]+ "." [0-9]* ([eE] [+-]? [0-9]+)?;

      "item_begin"                 { return Token::ITEM_BEGIN; }
      "item_end"                   { return Token::ITEM_END; }

      'weapon'                     { value->number = kClassWeapon; return Token::CLASS; }
      'accessary'                  { value->number = kClassAccessary; return Token::CLASS; }
      'armor'                      { value->number = kClassArmor; return Token::CLASS; }
      'asset'                      { value->number = kClassAsset; return Token::CLASS; }
      'etcitem'                    { value->number = kClassEtcitem; return Token::CLASS; }
      'questitem'                  { value->number = kClassQuestitem; return Token::CLASS; }

      'item_id'                    { value->number = kFieldItemId; return Token::ID; }
      'name'                       { value->number = kFieldName; return Token::ID; }
      'name_id'                    { value->number = kFieldNameId; return Token::ID; }
      'description_id'             { value->number = kFieldDescriptionId; return Token::ID; }
      'html'                       { value->number = kFieldHtml; return Token::ID; }
      'armor_type'                 { value->number = kFieldArmorType; return Token::ID; }
      'item_type'                  { value->number = kFieldItemType; return Token::ID; }
      'slot_bit_type'              { value->number = kFieldSlotBitType; return Token::ID; }
      'blessed'                    { value->number = kFieldBlessed; return Token::ID; }
      'weight'                     { value->number = kFieldWeight; return Token::ID; }
      'consume_type'               { value->number = kFieldConsumeType; return Token::ID; }
      'initial_count'              { value->number = kFieldInitialCount; return Token::ID; }
      'maximum_count'              { value->number = kFieldMaximumCount; return Token::ID; }
      'soulshot_count'             { value->number = kFieldSoulshotCount; return Token::ID; }
      'spiritshot_count'           { value->number = kFieldSpiritshotCount; return Token::ID; }
      'is_stacked'                 { value->number = kFieldIsStacked; return Token::ID; }
      'size'                       { value->number = kFieldSize; return Token::ID; }
      'stack_count'                { value->number = kFieldStackCount; return Token::ID; }
      'price'                      { value->number = kFieldPrice; return Token::ID; }
      'default_price'              { value->number = kFieldDefaultPrice; return Token::ID; }
      'immediate_effect'           { value->number = kFieldImmediateEffect; return Token::ID; }
      'item_skill'                 { value->number = kFieldItemSkill; return Token::ID; }
      'material_type'              { value->number = kFieldMaterialType; return Token::ID; }
      'crystal_type'               { value->number = kFieldCrystalType; return Token::ID; }
      'crystal_count'              { value->number = kFieldCrystalCount; return Token::ID; }
      'is_consumed'                { value->number = kFieldIsConsumed; return Token::ID; }
      'consume_time'               { value->number = kFieldConsumeTime; return Token::ID; }
      'is_trade'                   { value->number = kFieldIsTrade; return Token::ID; }
      'is_drop'                    { value->number = kFieldIsDrop; return Token::ID; }
      'is_destruct'                { value->number = kFieldIsDestruct; return Token::ID; }
      'graphic'                    { value->number = kFieldGraphic; return Token::ID; }
      'physical_damage'            { value->number = kFieldPhysicalDamage; return Token::ID; }
      'random_damage'              { value->number = kFieldRandomDamage; return Token::ID; }
      'weapon_type'                { value->number = kFieldWeaponType; return Token::ID; }
      'can_penetrate'              { value->number = kFieldCanPenetrate; return Token::ID; }
      'critical'                   { value->number = kFieldCritical; return Token::ID; }
      'attack_range'               { value->number = kFieldAttackRange; return Token::ID; }
      'effective_range'            { value->number = kFieldEffectiveRange; return Token::ID; }
      'damage_range'               { value->number = kFieldDamageRange; return Token::ID; }
      'attack_speed'               { value->number = kFieldAttackSpeed; return Token::ID; }
      'reuse_delay'                { value->number = kFieldReuseDelay; return Token::ID; }
      'mp_consume'                 { value->number = kFieldMpConsume; return Token::ID; }
      'magical_damage'             { value->number = kFieldMagicalDamage; return Token::ID; }
      'durability'                 { value->number = kFieldDurability; return Token::ID; }
      'damaged'                    { value->number = kFieldDamaged; return Token::ID; }
      'physical_defense'           { value->number = kFieldPhysicalDefense; return Token::ID; }
      'magical_defense'            { value->number = kFieldMagicalDefense; return Token::ID; }
      'enchanted'                  { value->number = kFieldEnchanted; return Token::ID; }

      'category'                   { return Token::ITEM_CATEGORY_ID; }
      'default_action'             { return Token::DEFAULT_ACTION; }

      'action_none'                { value->number = kActionNone; return Token::INT; }
      'action_skill_reduce'        { value->number = kActionSkillReduce; return Token::INT; }
      'action_equip'               { value->number = kActionEquip; return Token::INT; }
      'action_soulshot'            { value->number = kActionSoulshot; return Token::INT; }
      'action_spiritshot'          { value->number = kActionSpiritshot; return Token::INT; }
      'action_skill_maintain'      { value->number = kActionSkillMaintain; return Token::INT; }
      'action_map_open'            { value->number = kActionMapOpen; return Token::INT; }

      "hit_modify"                 { value->number = kFieldHitModify; return Token::ID; }
      "avoid_modify"               { value->number = kFieldAvoidModify; return Token::ID; }
      "shield_defense_rate"        { value->number = kFieldShieldDefenseRate; return Token::ID; }
      "shield_defense"             { value->number = kFieldShieldDefense; return Token::ID; }
      "etcitem_type"               { value->number = kFieldEtcitemType; return Token::ID; }
      "dual_fhit_rate"             { value->number = kFieldDualFhitRate; return Token::ID; }
      "mp_bonus"                   { value->number = kFieldMpBonus; return Token::ID; }
      "critical_attack_skill"      { value->number = kFieldCriticalAttackSkill; return Token::ID; }
      "equip_pet"                  { value->number = kFieldEquipPet; return Token::ID; }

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
      "-"? digits                  { value->number = Integer(); return Token::INT; }
      "$" digits                   { value->number = Integer(1); return Token::INT; }
      decimal {
        int next = PeekNext();
        if (next == u'.' || next < 0) return DecimalBeforePoint(value);
        value->decimal = Decimal();
        return Token::DOUBLE;
      }

      [,;=[\]{}~]                  { return TokenUnit(0); }
      bracketed {
        CountNewlines();
        value->text = KeepText(1, 1);
        return Token::STRING;
      }
      // A word is written as the name of a reference is.
      reference_name               { value->text = KeepText(); return Token::WORD; }
      "@" reference_name           { value->number = Reference(g_logPrinter); return Token::INT; }

      line_comment                 { continue; }
      !use:blanks_and_newlines;
      [^] {
        g_logPrinter.PrintLog(0, u"[LEXER_ERROR] Invalid char = %s", TokenText().c_str());
        continue;
      }
      $                            { return Token::YYEOF; }
    */
  }
}
