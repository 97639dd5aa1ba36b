#include "lexer_npc.h"

#include "frame/log_printer.h"
#include "foundation/name_table.h"
#include "npc_fields.h"

/*!include:re2c "frame/scanner_local.re" */

namespace {

// Every lexer message is tagged with the line it was met on.
CLogPrinter g_logPrinter(CLogPrinter::Style::kLineTagged);

using Token = mobscan::CNpcGrammar::token;

}  // namespace

CLexerForNPC::CLexerForNPC(CScript& script) : CLexerFrame(script) {
  g_logPrinter.SetLineCounter(&lineNumber);
}

CLexerForNPC::TokenKind CLexerForNPC::Lex(TokenValue* value) {
  CLocalScan read(*this);
  for (;;) {
    read.StartToken();
    /*!re2c
      digits = "0" | [1-9] [0-9]*;

      // A comment runs to the end of its line, or to the end of the script.
      line_comment                   { continue; }

      "npc_begin"                    { return Token::NPC_BEGIN; }
      "npc_end"                      { return Token::NPC_END; }

      // The field keywords, with the codes of their fields. Those in single quotes match in
      // any mix of letter case, those in double quotes in lower case only.
      'NAME_ID'                      { value->SetNumber(kFieldNameId); return Token::NPC_ID; }
      'LEVEL'                        { value->SetNumber(kFieldLevel); return Token::NPC_ID; }
      'RACE'                         { value->SetNumber(kFieldRace); return Token::NPC_ID; }
      'CLASS'                        { value->SetNumber(kFieldClass); return Token::NPC_ID; }
      'SEX'                          { value->SetNumber(kFieldSex); return Token::NPC_ID; }
      'TEND'                         { value->SetNumber(kFieldTend); return Token::NPC_ID; }
      'INT'                          { value->SetNumber(kFieldInt); return Token::NPC_ID; }
      'STR'                          { value->SetNumber(kFieldStr); return Token::NPC_ID; }
      'CON'                          { value->SetNumber(kFieldCon); return Token::NPC_ID; }
      'MEN'                          { value->SetNumber(kFieldMen); return Token::NPC_ID; }
      'DEX'                          { value->SetNumber(kFieldDex); return Token::NPC_ID; }
      'WIT'                          { value->SetNumber(kFieldWit); return Token::NPC_ID; }
      'EXP'                          { value->SetNumber(kFieldExp); return Token::NPC_ID; }
      'HP_INCREASE'                  { value->SetNumber(kFieldHpIncrease); return Token::NPC_ID; }
      'MP_INCREASE'                  { value->SetNumber(kFieldMpIncrease); return Token::NPC_ID; }
      'ORG_HP_REGEN'                 { value->SetNumber(kFieldOrgHpRegen); return Token::NPC_ID; }
      'ORG_MP_REGEN'                 { value->SetNumber(kFieldOrgMpRegen); return Token::NPC_ID; }
      'BASE_HP_REGEN'                { value->SetNumber(kFieldBaseHpRegen); return Token::NPC_ID; }
      'BASE_MP_REGEN'                { value->SetNumber(kFieldBaseMpRegen); return Token::NPC_ID; }
      'WEAPON'                       { value->SetNumber(kFieldWeapon); return Token::NPC_ID; }
      'ARMOR'                        { value->SetNumber(kFieldArmor); return Token::NPC_ID; }
      'PHYSICAL_HIT_MODIFY'          { value->SetNumber(kFieldPhysicalHitModify); return Token::NPC_ID; }
      'BASE_PHYSICAL_ATTACK'         { value->SetNumber(kFieldBasePhysicalAttack); return Token::NPC_ID; }
      'BASE_CRITICAL'                { value->SetNumber(kFieldBaseCritical); return Token::NPC_ID; }
      'BASE_ATTACK_SPEED'            { value->SetNumber(kFieldBaseAttackSpeed); return Token::NPC_ID; }
      'BASE_DEFEND'                  { value->SetNumber(kFieldBaseDefend); return Token::NPC_ID; }
      'BASE_HIT'                     { value->SetNumber(kFieldBaseHit); return Token::NPC_ID; }
      'BASE_AVOID'                   { value->SetNumber(kFieldBaseAvoid); return Token::NPC_ID; }
      'PHYSICAL_AVOID_MODIFY'        { value->SetNumber(kFieldPhysicalAvoidModify); return Token::NPC_ID; }
      'BASE_MAGIC_ATTACK'            { value->SetNumber(kFieldBaseMagicAttack); return Token::NPC_ID; }
      'BASE_MAGIC_DEFEND'            { value->SetNumber(kFieldBaseMagicDefend); return Token::NPC_ID; }
      'MAGIC_USE_SPEED'              { value->SetNumber(kFieldMagicUseSpeed); return Token::NPC_ID; }
      'MAGIC_USE_SPEED_MODIFY'       { value->SetNumber(kFieldMagicUseSpeedModify); return Token::NPC_ID; }
      "ground_low"                   { value->SetNumber(kFieldGroundLow); return Token::NPC_ID; }
      "ground_high"                  { value->SetNumber(kFieldGroundHigh); return Token::NPC_ID; }
      "underwater_low"               { value->SetNumber(kFieldUnderwaterLow); return Token::NPC_ID; }
      "underwater_high"              { value->SetNumber(kFieldUnderwaterHigh); return Token::NPC_ID; }
      "fly_low"                      { value->SetNumber(kFieldFlyLow); return Token::NPC_ID; }
      "fly_high"                     { value->SetNumber(kFieldFlyHigh); return Token::NPC_ID; }
      "float_low"                    { value->SetNumber(kFieldFloatLow); return Token::NPC_ID; }
      "float_high"                   { value->SetNumber(kFieldFloatHigh); return Token::NPC_ID; }
      'BASE_JUMP'                    { value->SetNumber(kFieldBaseJump); return Token::NPC_ID; }
      'ORG_EARSHOT'                  { value->SetNumber(kFieldOrgEarshot); return Token::NPC_ID; }
      'ITEM_MAKE_LIST'               { value->SetNumber(kFieldItemMakeList); return Token::NPC_ID; }
      'ADDITIONAL_MAKE_LIST'         { value->SetNumber(kFieldAdditionalMakeList); return Token::NPC_ID; }
      'SELLING_GOODS'                { value->SetNumber(kFieldSellingGoods); return Token::NPC_ID; }
      'BUYING_GOODS'                 { value->SetNumber(kFieldBuyingGoods); return Token::NPC_ID; }
      'SKILL_LIST'                   { value->SetNumber(kFieldSkillList); return Token::NPC_ID; }
      'MAGIC_LIST'                   { value->SetNumber(kFieldMagicList); return Token::NPC_ID; }
      'WEIGHT_LIMIT'                 { value->SetNumber(kFieldWeightLimit); return Token::NPC_ID; }
      'SATIETY'                      { value->SetNumber(kFieldSatiety); return Token::NPC_ID; }
      'STATUS'                       { value->SetNumber(kFieldStatus); return Token::NPC_ID; }
      'TENDENCY'                     { value->SetNumber(kFieldTendency); return Token::NPC_ID; }
      'EVALUATION'                   { value->SetNumber(kFieldEvaluation); return Token::NPC_ID; }
      'FRIENDS'                      { value->SetNumber(kFieldFriends); return Token::NPC_ID; }
      'ORG_HP'                       { value->SetNumber(kFieldOrgHp); return Token::NPC_ID; }
      'ORG_MP'                       { value->SetNumber(kFieldOrgMp); return Token::NPC_ID; }
      'HP_RECOVER'                   { value->SetNumber(kFieldHpRecover); return Token::NPC_ID; }
      'MP_RECOVER'                   { value->SetNumber(kFieldMpRecover); return Token::NPC_ID; }
      'HIT'                          { value->SetNumber(kFieldHit); return Token::NPC_ID; }
      'PHYSICAL_ATTACK'              { value->SetNumber(kFieldPhysicalAttack); return Token::NPC_ID; }
      'CRITICAL'                     { value->SetNumber(kFieldCritical); return Token::NPC_ID; }
      'ATTACK_SPEED'                 { value->SetNumber(kFieldAttackSpeed); return Token::NPC_ID; }
      'ATTACK_INTERVAL'              { value->SetNumber(kFieldAttackInterval); return Token::NPC_ID; }
      'PHYSICAL_AVOID'               { value->SetNumber(kFieldPhysicalAvoid); return Token::NPC_ID; }
      'MAGIC_ATTACK'                 { value->SetNumber(kFieldMagicAttack); return Token::NPC_ID; }
      'MAGIC_DEFEND'                 { value->SetNumber(kFieldMagicDefend); return Token::NPC_ID; }
      'JUMP'                         { value->SetNumber(kFieldJump); return Token::NPC_ID; }
      'EARSHOT'                      { value->SetNumber(kFieldEarshot); return Token::NPC_ID; }
      'BASE_RAND_DAM'                { value->SetNumber(kFieldBaseRandDam); return Token::NPC_ID; }
      'UNDYING'                      { value->SetNumber(kFieldUndying); return Token::NPC_ID; }
      'CAN_BE_ATTACKED'              { value->SetNumber(kFieldCanBeAttacked); return Token::NPC_ID; }
      'BASE_CAN_PENETRATE'           { value->SetNumber(kFieldBaseCanPenetrate); return Token::NPC_ID; }
      'BASE_ATTACK_RANGE'            { value->SetNumber(kFieldBaseAttackRange); return Token::NPC_ID; }
      'BASE_DAMAGE_RANGE'            { value->SetNumber(kFieldBaseDamageRange); return Token::NPC_ID; }
      'ACQUIRE_SP'                   { value->SetNumber(kFieldAcquireSp); return Token::NPC_ID; }
      'TEMPER'                       { value->SetNumber(kFieldTemper); return Token::NPC_ID; }
      'SAFE_HEIGHT'                  { value->SetNumber(kFieldSafeHeight); return Token::NPC_ID; }
      'ORG_JUMP'                     { value->SetNumber(kFieldOrgJump); return Token::NPC_ID; }
      'MAX_ITEM'                     { value->SetNumber(kFieldMaxItem); return Token::NPC_ID; }
      'CORPSE_MAKE_LIST'             { value->SetNumber(kFieldCorpseMakeList); return Token::NPC_ID; }
      'SLOT_CHEST'                   { value->SetNumber(kFieldSlotChest); return Token::NPC_ID; }
      'SLOT_RHAND'                   { value->SetNumber(kFieldSlotRhand); return Token::NPC_ID; }
      'SLOT_LHAND'                   { value->SetNumber(kFieldSlotLhand); return Token::NPC_ID; }
      'BASE_ATTACK_TYPE'             { value->SetNumber(kFieldBaseAttackType); return Token::NPC_ID; }
      'SIGHT'                        { value->SetNumber(kFieldSight); return Token::NPC_ID; }
      'AGRO_RANGE'                   { value->SetNumber(kFieldAgroRange); return Token::NPC_ID; }
      'ALIGN'                        { value->SetNumber(kFieldAlign); return Token::NPC_ID; }
      "collision_radius"             { value->SetNumber(kFieldCollisionRadius); return Token::NPC_ID; }
      "collision_height"             { value->SetNumber(kFieldCollisionHeight); return Token::NPC_ID; }
      'GUILD'                        { value->SetNumber(kFieldGuild); return Token::NPC_ID; }
      'GUILD_LEADER'                 { value->SetNumber(kFieldGuildLeader); return Token::NPC_ID; }
      'PLEDGE'                       { value->SetNumber(kFieldPledge); return Token::NPC_ID; }
      'PLEDGE_LEADER'                { value->SetNumber(kFieldPledgeLeader); return Token::NPC_ID; }
      'ALLIANCE'                     { value->SetNumber(kFieldAlliance); return Token::NPC_ID; }
      'ALLIANCE_LEADER'              { value->SetNumber(kFieldAllianceLeader); return Token::NPC_ID; }
      'RULER'                        { value->SetNumber(kFieldRuler); return Token::NPC_ID; }
      'RULING_DOMAIN'                { value->SetNumber(kFieldRulingDomain); return Token::NPC_ID; }
      'NPC_AI'                       { value->SetNumber(kFieldNpcAi); return Token::NPC_ID; }
      'CLAN'                         { value->SetNumber(kFieldClan); return Token::NPC_ID; }
      'CLAN_HELP_RANGE'              { value->SetNumber(kFieldClanHelpRange); return Token::NPC_ID; }
      "acquire_exp_rate"             { value->SetNumber(kFieldAcquireExpRate); return Token::NPC_ID; }
      "base_reuse_delay"             { value->SetNumber(kFieldBaseReuseDelay); return Token::NPC_ID; }
      "corpse_time"                  { value->SetNumber(kFieldCorpseTime); return Token::NPC_ID; }
      "ignore_clan_list"             { value->SetNumber(kFieldIgnoreClanList); return Token::NPC_ID; }

      'CATEGORY'                     { return Token::NPC_CATEGORY_ID; }

      // Integers wrap modulo 2^32, as 32-bit arithmetic reads them digit by digit.
      "-"? digits {
        read.Sync();
        value->SetNumber(WrappedInteger());
        return Token::NPC_INT;
      }
      "$" digits {
        read.Sync();
        value->SetNumber(WrappedInteger(1));
        return Token::NPC_INT;
      }
      // A text that begins with two "-" reads as 0.
      ("-" | "--")? digits "." [0-9]* {
        read.Sync();
        value->SetDecimal(Decimal());
        return Token::NPC_DOUBLE;
      }
      "{"                            { return Token::LBRACE; }
      "}"                            { return Token::RBRACE; }
      ";"                            { return Token::SEMICOLON; }
      equals_after_blanks            { return Token::EQUALS; }
      // "~" is a token no rule accepts.
      "~"                            { return Token::YYUNDEF; }
      bracketed_flat_line {
        read.Sync();
        value->SetText(KeepText(1, 1));
        // Most strings are names the parser looks up or adds a few tokens later: the name
        // table's slot is fetched meanwhile.
        g_precompiledHeader.Prefetch(value->text);
        return Token::NPC_STRING;
      }
      bracketed_flat {
        read.Sync();
        CountNewlines();
        value->SetText(KeepText(1, 1));
        g_precompiledHeader.Prefetch(value->text);
        return Token::NPC_STRING;
      }
      "@" reference_name {
        read.Sync();
        std::u16string_view name = TokenView(1);
        int number = g_precompiledHeader.Find(name);
        if (number == -1)
          g_logPrinter.PrintLog(u"line[%lld] : Undefined precompiled name[%s]", MessageLine(),
                                WideString(name).c_str());
        value->SetNumber(number);
        return Token::NPC_INT;
      }
      // A word is written as the name of a reference is.
      reference_name {
        read.Sync();
        value->SetText(KeepText());
        return Token::NPC_WORD;
      }
      !use:blanks_and_newlines;
      [^] {
        read.Sync();
        g_logPrinter.PrintLog(u"[LEXER_ERROR] Invalid char = %s", TokenText().c_str());
        continue;
      }
      $                              { return Token::YYEOF; }
    */
  }
}
