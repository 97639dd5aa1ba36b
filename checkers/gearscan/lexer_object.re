#include "lexer_object.h"

#include "checkers/frame/log_printer.h"
#include "checkers/frame/token_values.h"
#include "foundation/name_table.h"

/*!include:re2c "checkers/frame/scanner.re" */

namespace {

int g_skipBom = 1;
CLogPrinter g_logPrinter;

using Grammar = gearscan::CObjectGrammar;

Grammar::symbol_type Class(int classNumber) { return Grammar::make_CLASS(classNumber); }
Grammar::symbol_type Field(ItemFieldCode code) { return Grammar::make_ID(code); }

// How many units of a decimal's text an integer takes: an optional "-", then "0" alone or a
// digit 1 to 9 with the digits after it.
size_t IntegerLength(const char16_t* text) {
  size_t length = text[0] == u'-' ? 1 : 0;
  if (text[length] == u'0') return length + 1;
  while (text[length] >= u'0' && text[length] <= u'9') ++length;
  return length;
}

}  // namespace

CLexerForObject::CLexerForObject() : CLegacyLexerFrame(g_skipBom) {}

bool CLexerForObject::create() { return source.LoadScript(u"itemdata.txt"); }

int CLexerForObject::PeekNext() {
  if (scan.cursor == scan.limit && Fill() != 0) return -1;
  return *scan.cursor;
}

// A decimal needs one more unit after it that is not a point. Without one, a decimal that ends
// in a digit after its point stays a decimal; one that ends with its point is not a decimal at
// all: its integer part is the token and the point is read again.
Grammar::symbol_type CLexerForObject::DecimalBeforePoint() {
  size_t length = TokenLength();
  if (TokenUnit(length - 1) != u'.')
    return Grammar::make_DOUBLE(TextToDouble(TokenBegin(), length));
  size_t integerLength = IntegerLength(TokenBegin());
  scan.cursor = scan.token + integerLength;
  return Grammar::make_INT(TextToLong(TokenBegin(), integerLength));
}

Grammar::symbol_type CLexerForObject::Lex() {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      identifier = [A-Za-z_] [A-Za-z0-9_]*;
      decimal = "-"? [0-9]+ "." [0-9]* ([eE] [+-]? [0-9]+)?;

      // A line comment ends at the newline or at the end of the script.
      "//" [^\n]*                  { continue; }

      "item_begin"                 { return Grammar::make_ITEM_BEGIN(); }
      "item_end"                   { return Grammar::make_ITEM_END(); }

      'weapon'                     { return Class(0); }
      'accessary'                  { return Class(1); }
      'armor'                      { return Class(2); }
      'asset'                      { return Class(3); }
      'etcitem'                    { return Class(4); }
      'questitem'                  { return Class(5); }

      'item_id'                    { return Field(kFieldItemId); }
      'name'                       { return Field(kFieldName); }
      'name_id'                    { return Field(kFieldNameId); }
      'description_id'             { return Field(kFieldDescriptionId); }
      'html'                       { return Field(kFieldHtml); }
      'armor_type'                 { return Field(kFieldArmorType); }
      'item_type'                  { return Field(kFieldItemType); }
      'slot_bit_type'              { return Field(kFieldSlotBitType); }
      'blessed'                    { return Field(kFieldBlessed); }
      'weight'                     { return Field(kFieldWeight); }
      'consume_type'               { return Field(kFieldConsumeType); }
      'initial_count'              { return Field(kFieldInitialCount); }
      'maximum_count'              { return Field(kFieldMaximumCount); }
      'soulshot_count'             { return Field(kFieldSoulshotCount); }
      'spiritshot_count'           { return Field(kFieldSpiritshotCount); }
      'is_stacked'                 { return Field(kFieldIsStacked); }
      'size'                       { return Field(kFieldSize); }
      'stack_count'                { return Field(kFieldStackCount); }
      'price'                      { return Field(kFieldPrice); }
      'default_price'              { return Field(kFieldDefaultPrice); }
      'immediate_effect'           { return Field(kFieldImmediateEffect); }
      'item_skill'                 { return Field(kFieldItemSkill); }
      'material_type'              { return Field(kFieldMaterialType); }
      'crystal_type'               { return Field(kFieldCrystalType); }
      'crystal_count'              { return Field(kFieldCrystalCount); }
      'is_consumed'                { return Field(kFieldIsConsumed); }
      'consume_time'               { return Field(kFieldConsumeTime); }
      'is_trade'                   { return Field(kFieldIsTrade); }
      'is_drop'                    { return Field(kFieldIsDrop); }
      'is_destruct'                { return Field(kFieldIsDestruct); }
      'graphic'                    { return Field(kFieldGraphic); }
      'physical_damage'            { return Field(kFieldPhysicalDamage); }
      'random_damage'              { return Field(kFieldRandomDamage); }
      'weapon_type'                { return Field(kFieldWeaponType); }
      'can_penetrate'              { return Field(kFieldCanPenetrate); }
      'critical'                   { return Field(kFieldCritical); }
      'attack_range'               { return Field(kFieldAttackRange); }
      'effective_range'            { return Field(kFieldEffectiveRange); }
      'damage_range'               { return Field(kFieldDamageRange); }
      'attack_speed'               { return Field(kFieldAttackSpeed); }
      'reuse_delay'                { return Field(kFieldReuseDelay); }
      'mp_consume'                 { return Field(kFieldMpConsume); }
      'magical_damage'             { return Field(kFieldMagicalDamage); }
      'durability'                 { return Field(kFieldDurability); }
      'damaged'                    { return Field(kFieldDamaged); }
      'physical_defense'           { return Field(kFieldPhysicalDefense); }
      'magical_defense'            { return Field(kFieldMagicalDefense); }
      'enchanted'                  { return Field(kFieldEnchanted); }

      'category'                   { return Grammar::make_ITEM_CATEGORY_ID(); }
      'default_action'             { return Grammar::make_DEFAULT_ACTION(); }

      'action_none'                { return Grammar::make_INT(0); }
      'action_skill_reduce'        { return Grammar::make_INT(1); }
      'action_equip'               { return Grammar::make_INT(2); }
      'action_soulshot'            { return Grammar::make_INT(3); }
      'action_spiritshot'          { return Grammar::make_INT(4); }
      'action_skill_maintain'      { return Grammar::make_INT(5); }
      'action_map_open'            { return Grammar::make_INT(6); }

      "hit_modify"                 { return Field(kFieldHitModify); }
      "avoid_modify"               { return Field(kFieldAvoidModify); }
      "shield_defense_rate"        { return Field(kFieldShieldDefenseRate); }
      "shield_defense"             { return Field(kFieldShieldDefense); }
      "etcitem_type"               { return Field(kFieldEtcitemType); }
      "dual_fhit_rate"             { return Field(kFieldDualFhitRate); }
      "mp_bonus"                   { return Field(kFieldMpBonus); }
      "critical_attack_skill"      { return Field(kFieldCriticalAttackSkill); }
      "equip_pet"                  { return Field(kFieldEquipPet); }

      "set_begin"                  { return Grammar::make_SET_BEGIN(); }
      "set_end"                    { return Grammar::make_SET_END(); }

      "slot_underwear"             { return Grammar::make_SETITEM_SLOT_UNDERWEAR(); }
      "slot_rear"                  { return Grammar::make_SETITEM_SLOT_REAR(); }
      "slot_lear"                  { return Grammar::make_SETITEM_SLOT_LEAR(); }
      "slot_neck"                  { return Grammar::make_SETITEM_SLOT_NECK(); }
      "slot_rfinger"               { return Grammar::make_SETITEM_SLOT_RFINGER(); }
      "slot_lfinger"               { return Grammar::make_SETITEM_SLOT_LFINGER(); }
      "slot_head"                  { return Grammar::make_SETITEM_SLOT_HEAD(); }
      "slot_rhand"                 { return Grammar::make_SETITEM_SLOT_RHAND(); }
      "slot_lhand"                 { return Grammar::make_SETITEM_SLOT_LHAND(); }
      "slot_gloves"                { return Grammar::make_SETITEM_SLOT_GLOVES(); }
      "slot_chest"                 { return Grammar::make_SETITEM_SLOT_CHEST(); }
      "slot_legs"                  { return Grammar::make_SETITEM_SLOT_LEGS(); }
      "slot_feet"                  { return Grammar::make_SETITEM_SLOT_FEET(); }
      "slot_back"                  { return Grammar::make_SETITEM_SLOT_BACK(); }
      "slot_rlhand"                { return Grammar::make_SETITEM_SLOT_RLHAND(); }
      "slot_additional"            { return Grammar::make_SETITEM_ADDITIONAL(); }
      "set_skill"                  { return Grammar::make_SETITEM_SET_SKILL(); }
      "p_def_inc"                  { return Grammar::make_SETITEM_P_DEF_INC(); }
      "m_def_inc"                  { return Grammar::make_SETITEM_M_DEF_INC(); }
      "hp_inc"                     { return Grammar::make_SETITEM_HP_INC(); }
      "mp_inc"                     { return Grammar::make_SETITEM_MP_INC(); }
      "move_speed_inc"             { return Grammar::make_SETITEM_MOVE_SPEED_INC(); }
      "breath_inc"                 { return Grammar::make_SETITEM_BREATHE_INC(); }
      "magic_resist_inc"           { return Grammar::make_SETITEM_MR_INC(); }
      "casting_speed_inc"          { return Grammar::make_SETITEM_CAST_SPEED_INC(); }

      // An integer beyond the 32-bit range is clamped to the nearest limit, as wcstol reads it.
      "-"? ("0" | [1-9][0-9]*) {
        return Grammar::make_INT(TextToLong(TokenBegin(), TokenLength()));
      }
      "$" ("0" | [1-9][0-9]*) {
        return Grammar::make_INT(TextToLong(TokenBegin() + 1, TokenLength() - 1));
      }
      decimal {
        int next = PeekNext();
        if (next == u'.' || next < 0) return DecimalBeforePoint();
        return Grammar::make_DOUBLE(TextToDouble(TokenBegin(), TokenLength()));
      }

      [,;=[\]{}~]                  { return Grammar::symbol_type(TokenUnit(0)); }
      "[" [^\]]* "]" {
        CountNewlines();
        return Grammar::make_STRING(ScriptText(1, 1));
      }
      identifier                   { return Grammar::make_WORD(ScriptText()); }
      "@" identifier {
        int number = g_precompiledHeader.Find(TokenText(1));
        if (number == -1)
          g_logPrinter.PrintLog(0, u"Undefined word[%s] in precompiled header",
                                TokenText().c_str());
        return Grammar::make_INT(number);
      }

      [ \t\r]+                     { continue; }
      "\n"                         { ++lineNumber; continue; }
      [^] {
        g_logPrinter.PrintLog(0, u"[LEXER_ERROR] Invalid char = %s", TokenText().c_str());
        continue;
      }
      $                            { return Grammar::make_YYEOF(); }
    */
  }
}
