#include "lexer_npc.h"

#include "checkers/frame/log_printer.h"
#include "foundation/name_table.h"
#include "npc_fields.h"

/*!include:re2c "checkers/frame/scanner_ring.re" */

namespace {

// Every lexer message is tagged with the line it was met on.
CLogPrinter g_logPrinter(CLogPrinter::Style::kLineTagged);

using Token = mobscan::CNpcGrammar::token;

}  // namespace

CLexerForNPC::CLexerForNPC(CScript& script) : CLexerFrame(script) {
  g_logPrinter.SetLineCounter(&lineNumber);
}

int CLexerForNPC::Lex(TokenValue* value) {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      digits = "0" | [1-9] [0-9]*;

      // A comment runs to the end of its line, or to the end of the script.
      line_comment                   { continue; }

      "npc_begin"                    { return Token::NPC_BEGIN; }
      "npc_end"                      { return Token::NPC_END; }

      // The field keywords, with the codes of their fields. Those in single quotes match in
      // any mix of letter case, those in double quotes in lower case only.
      'NAME_ID'                      { value->number = kFieldNameId; return Token::NPC_ID; }
      'LEVEL'                        { value->number = kFieldLevel; return Token::NPC_ID; }
      'RACE'                         { value->number = kFieldRace; return Token::NPC_ID; }
      'CLASS'                        { value->number = kFieldClass; return Token::NPC_ID; }
      'SEX'                          { value->number = kFieldSex; return Token::NPC_ID; }
      'TEND'                         { value->number = kFieldTend; return Token::NPC_ID; }
      'INT'                          { value->number = kFieldInt; return Token::NPC_ID; }
      'STR'                          { value->number = kFieldStr; return Token::NPC_ID; }
      'CON'                          { value->number = kFieldCon; return Token::NPC_ID; }
      'MEN'                          { value->number = kFieldMen; return Token::NPC_ID; }
      'DEX'                          { value->number = kFieldDex; return Token::NPC_ID; }
      'WIT'                          { value->number = kFieldWit; return Token::NPC_ID; }
      'EXP'                          { value->number = kFieldExp; return Token::NPC_ID; }
      'HP_INCREASE'                  { value->number = kFieldHpIncrease; return Token::NPC_ID; }
      'MP_INCREASE'                  { value->number = kFieldMpIncrease; return Token::NPC_ID; }
      'ORG_HP_REGEN'                 { value->number = kFieldOrgHpRegen; return Token::NPC_ID; }
      'ORG_MP_REGEN'                 { value->number = kFieldOrgMpRegen; return Token::NPC_ID; }
      'BASE_HP_REGEN'                { value->number = kFieldBaseHpRegen; return Token::NPC_ID; }
      'BASE_MP_REGEN'                { value->number = kFieldBaseMpRegen; return Token::NPC_ID; }
      'WEAPON'                       { value->number = kFieldWeapon; return Token::NPC_ID; }
      'ARMOR'                        { value->number = kFieldArmor; return Token::NPC_ID; }
      'PHYSICAL_HIT_MODIFY'          { value->number = kFieldPhysicalHitModify; return Token::NPC_ID; }
      'BASE_PHYSICAL_ATTACK'         { value->number = kFieldBasePhysicalAttack; return Token::NPC_ID; }
      'BASE_CRITICAL'                { value->number = kFieldBaseCritical; return Token::NPC_ID; }
      'BASE_ATTACK_SPEED'            { value->number = kFieldBaseAttackSpeed; return Token::NPC_ID; }
      'BASE_DEFEND'                  { value->number = kFieldBaseDefend; return Token::NPC_ID; }
      'BASE_HIT'                     { value->number = kFieldBaseHit; return Token::NPC_ID; }
      'BASE_AVOID'                   { value->number = kFieldBaseAvoid; return Token::NPC_ID; }
      'PHYSICAL_AVOID_MODIFY'        { value->number = kFieldPhysicalAvoidModify; return Token::NPC_ID; }
      'BASE_MAGIC_ATTACK'            { value->number = kFieldBaseMagicAttack; return Token::NPC_ID; }
      'BASE_MAGIC_DEFEND'            { value->number = kFieldBaseMagicDefend; return Token::NPC_ID; }
      'MAGIC_USE_SPEED'              { value->number = kFieldMagicUseSpeed; return Token::NPC_ID; }
      'MAGIC_USE_SPEED_MODIFY'       { value->number = kFieldMagicUseSpeedModify; return Token::NPC_ID; }
      "ground_low"                   { value->number = kFieldGroundLow; return Token::NPC_ID; }
      "ground_high"                  { value->number = kFieldGroundHigh; return Token::NPC_ID; }
      "underwater_low"               { value->number = kFieldUnderwaterLow; return Token::NPC_ID; }
      "underwater_high"              { value->number = kFieldUnderwaterHigh; return Token::NPC_ID; }
      "fly_low"                      { value->number = kFieldFlyLow; return Token::NPC_ID; }
      "fly_high"                     { value->number = kFieldFlyHigh; return Token::NPC_ID; }
      "float_low"                    { value->number = kFieldFloatLow; return Token::NPC_ID; }
      "float_high"                   { value->number = kFieldFloatHigh; return Token::NPC_ID; }
      'BASE_JUMP'                    { value->number = kFieldBaseJump; return Token::NPC_ID; }
      'ORG_EARSHOT'                  { value->number = kFieldOrgEarshot; return Token::NPC_ID; }
      'ITEM_MAKE_LIST'               { value->number = kFieldItemMakeList; return Token::NPC_ID; }
      'ADDITIONAL_MAKE_LIST'         { value->number = kFieldAdditionalMakeList; return Token::NPC_ID; }
      'SELLING_GOODS'                { value->number = kFieldSellingGoods; return Token::NPC_ID; }
      'BUYING_GOODS'                 { value->number = kFieldBuyingGoods; return Token::NPC_ID; }
      'SKILL_LIST'                   { value->number = kFieldSkillList; return Token::NPC_ID; }
      'MAGIC_LIST'                   { value->number = kFieldMagicList; return Token::NPC_ID; }
      'WEIGHT_LIMIT'                 { value->number = kFieldWeightLimit; return Token::NPC_ID; }
      'SATIETY'                      { value->number = kFieldSatiety; return Token::NPC_ID; }
      'STATUS'                       { value->number = kFieldStatus; return Token::NPC_ID; }
      'TENDENCY'                     { value->number = kFieldTendency; return Token::NPC_ID; }
      'EVALUATION'                   { value->number = kFieldEvaluation; return Token::NPC_ID; }
      'FRIENDS'                      { value->number = kFieldFriends; return Token::NPC_ID; }
      'ORG_HP'                       { value->number = kFieldOrgHp; return Token::NPC_ID; }
      'ORG_MP'                       { value->number = kFieldOrgMp; return Token::NPC_ID; }
      'HP_RECOVER'                   { value->number = kFieldHpRecover; return Token::NPC_ID; }
      'MP_RECOVER'                   { value->number = kFieldMpRecover; return Token::NPC_ID; }
      'HIT'                          { value->number = kFieldHit; return Token::NPC_ID; }
      'PHYSICAL_ATTACK'              { value->number = kFieldPhysicalAttack; return Token::NPC_ID; }
      'CRITICAL'                     { value->number = kFieldCritical; return Token::NPC_ID; }
      'ATTACK_SPEED'                 { value->number = kFieldAttackSpeed; return Token::NPC_ID; }
      'ATTACK_INTERVAL'              { value->number = kFieldAttackInterval; return Token::NPC_ID; }
      'PHYSICAL_AVOID'               { value->number = kFieldPhysicalAvoid; return Token::NPC_ID; }
      'MAGIC_ATTACK'                 { value->number = kFieldMagicAttack; return Token::NPC_ID; }
      'MAGIC_DEFEND'                 { value->number = kFieldMagicDefend; return Token::NPC_ID; }
      'JUMP'                         { value->number = kFieldJump; return Token::NPC_ID; }
      'EARSHOT'                      { value->number = kFieldEarshot; return Token::NPC_ID; }
      'BASE_RAND_DAM'                { value->number = kFieldBaseRandDam; return Token::NPC_ID; }
      'UNDYING'                      { value->number = kFieldUndying; return Token::NPC_ID; }
      'CAN_BE_ATTACKED'              { value->number = kFieldCanBeAttacked; return Token::NPC_ID; }
      'BASE_CAN_PENETRATE'           { value->number = kFieldBaseCanPenetrate; return Token::NPC_ID; }
      'BASE_ATTACK_RANGE'            { value->number = kFieldBaseAttackRange; return Token::NPC_ID; }
      'BASE_DAMAGE_RANGE'            { value->number = kFieldBaseDamageRange; return Token::NPC_ID; }
      'ACQUIRE_SP'                   { value->number = kFieldAcquireSp; return Token::NPC_ID; }
      'TEMPER'                       { value->number = kFieldTemper; return Token::NPC_ID; }
      'SAFE_HEIGHT'                  { value->number = kFieldSafeHeight; return Token::NPC_ID; }
      'ORG_JUMP'                     { value->number = kFieldOrgJump; return Token::NPC_ID; }
      'MAX_ITEM'                     { value->number = kFieldMaxItem; return Token::NPC_ID; }
      'CORPSE_MAKE_LIST'             { value->number = kFieldCorpseMakeList; return Token::NPC_ID; }
      'SLOT_CHEST'                   { value->number = kFieldSlotChest; return Token::NPC_ID; }
      'SLOT_RHAND'                   { value->number = kFieldSlotRhand; return Token::NPC_ID; }
      'SLOT_LHAND'                   { value->number = kFieldSlotLhand; return Token::NPC_ID; }
      'BASE_ATTACK_TYPE'             { value->number = kFieldBaseAttackType; return Token::NPC_ID; }
      'SIGHT'                        { value->number = kFieldSight; return Token::NPC_ID; }
      'AGRO_RANGE'                   { value->number = kFieldAgroRange; return Token::NPC_ID; }
      'ALIGN'                        { value->number = kFieldAlign; return Token::NPC_ID; }
      "collision_radius"             { value->number = kFieldCollisionRadius; return Token::NPC_ID; }
      "collision_height"             { value->number = kFieldCollisionHeight; return Token::NPC_ID; }
      'GUILD'                        { value->number = kFieldGuild; return Token::NPC_ID; }
      'GUILD_LEADER'                 { value->number = kFieldGuildLeader; return Token::NPC_ID; }
      'PLEDGE'                       { value->number = kFieldPledge; return Token::NPC_ID; }
      'PLEDGE_LEADER'                { value->number = kFieldPledgeLeader; return Token::NPC_ID; }
      'ALLIANCE'                     { value->number = kFieldAlliance; return Token::NPC_ID; }
      'ALLIANCE_LEADER'              { value->number = kFieldAllianceLeader; return Token::NPC_ID; }
      'RULER'                        { value->number = kFieldRuler; return Token::NPC_ID; }
      'RULING_DOMAIN'                { value->number = kFieldRulingDomain; return Token::NPC_ID; }
      'NPC_AI'                       { value->number = kFieldNpcAi; return Token::NPC_ID; }
      'CLAN'                         { value->number = kFieldClan; return Token::NPC_ID; }
      'CLAN_HELP_RANGE'              { value->number = kFieldClanHelpRange; return Token::NPC_ID; }
      "acquire_exp_rate"             { value->number = kFieldAcquireExpRate; return Token::NPC_ID; }
      "base_reuse_delay"             { value->number = kFieldBaseReuseDelay; return Token::NPC_ID; }
      "corpse_time"                  { value->number = kFieldCorpseTime; return Token::NPC_ID; }
      "ignore_clan_list"             { value->number = kFieldIgnoreClanList; return Token::NPC_ID; }

      'CATEGORY'                     { return Token::NPC_CATEGORY_ID; }

      // Integers wrap modulo 2^32, as 32-bit arithmetic reads them digit by digit.
      "-"? digits                    { value->number = WrappedInteger(); return Token::NPC_INT; }
      "$" digits                     { value->number = WrappedInteger(1); return Token::NPC_INT; }
      // A text that begins with two "-" reads as 0.
      ("-" | "--")? digits "." [0-9]* {
        value->decimal = Decimal();
        return Token::NPC_DOUBLE;
      }
      [;={}~]                        { return TokenUnit(0); }
      bracketed_flat {
        CountNewlines();
        value->text = KeepText(1, 1);
        // Most strings are names the parser looks up or adds a few tokens later: the name
        // table's slot is fetched meanwhile.
        g_precompiledHeader.Prefetch(value->text);
        return Token::NPC_STRING;
      }
      "@" reference_name {
        std::u16string_view name = TokenView(1);
        int number = g_precompiledHeader.Find(name);
        if (number == -1)
          g_logPrinter.PrintLog(0, u"line[%d] : Undefined precompiled name[%s]", MessageLine(),
                                WideString(name).c_str());
        value->number = number;
        return Token::NPC_INT;
      }
      // A word is written as the name of a reference is.
      reference_name                 { value->text = KeepText(); return Token::NPC_WORD; }
      !use:blanks_and_newlines;
      [^] {
        g_logPrinter.PrintLog(0, u"[LEXER_ERROR] Invalid char = %s", TokenText().c_str());
        continue;
      }
      $                              { return Token::YYEOF; }
    */
  }
}
